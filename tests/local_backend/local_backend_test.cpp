#include "base/values/json_form.h"
#include "support/backend_fixture.h"

#include <httplib.h>

#include <QCoroSignal>
#include <QCoroWebSocket>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QWebSocket>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class LocalBackendTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        backend.http().Get("/health", [](const httplib::Request &, httplib::Response &response) {
            response.set_content("ok", "text/plain");
        });
    }

    QSslConfiguration trustingClient() const
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        return tls;
    }

    std::optional<QString> echoOver(const QUrl &url, const QString &text)
    {
        QWebSocket socket;
        socket.setSslConfiguration(trustingClient());
        return QCoro::waitFor([&]() -> QCoro::Task<std::optional<QString>> {
            if (!co_await qCoro(socket).open(url, std::chrono::seconds(5)))
                co_return std::nullopt;
            socket.sendTextMessage(text);
            co_return co_await qCoro(&socket, &QWebSocket::textMessageReceived,
                                     std::chrono::seconds(5));
        }());
    }
};

TEST_F(LocalBackendTest, ListensOnLoopbackOnly)
{
    EXPECT_EQ(addresses().host, u"127.0.0.1"_s);
    for (int port : {addresses().grpcPort, addresses().httpPort, addresses().realtimePort,
                     addresses().supportChatPort})
        EXPECT_GT(port, 0);
    EXPECT_EQ(addresses().toJson().dump().front(), '{');
}

TEST_F(LocalBackendTest, GrpcChannelBecomesReadyOverVerifiedTls)
{
    grpc::SslCredentialsOptions ssl;
    ssl.pem_root_certs = caCertificatePem().toStdString();
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    auto channel =
        grpc::CreateCustomChannel(addresses().grpcTarget(), grpc::SslCredentials(ssl), arguments);
    EXPECT_TRUE(
        channel->WaitForConnected(std::chrono::system_clock::now() + std::chrono::seconds(5)));
}

TEST_F(LocalBackendTest, GrpcRefusesAClientThatDoesNotTrustTheCa)
{
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    auto channel = grpc::CreateCustomChannel(
        addresses().grpcTarget(),
        grpc::SslCredentials(grpc::SslCredentialsOptions{
            .pem_root_certs = "", .pem_private_key = "", .pem_cert_chain = ""}),
        arguments);
    EXPECT_FALSE(channel->WaitForConnected(std::chrono::system_clock::now() +
                                           std::chrono::milliseconds(700)));
}

TEST_F(LocalBackendTest, HttpsAnswersAVerifiedClient)
{
    httplib::SSLClient client(addresses().host.toStdString(), addresses().httpPort);
    client.set_ca_cert_path(backend().certificates()->caCertificatePath.toStdString().c_str());
    client.enable_server_certificate_verification(true);
    auto response = client.Get("/health");
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
}

TEST_F(LocalBackendTest, BothWebSocketServersEchoAFrame)
{
    EXPECT_EQ(echoOver(addresses().realtimeUrl(), u"ping realtime"_s), u"ping realtime"_s);
    EXPECT_EQ(echoOver(addresses().supportChatUrl(), u"ping support"_s), u"ping support"_s);
}

class PlainLocalBackendTest : public LocalBackendTest {
protected:
    bool useTls() const override { return false; }
};

TEST_F(PlainLocalBackendTest, ServesWithoutTlsWhenAsked)
{
    EXPECT_FALSE(addresses().tls);
    EXPECT_EQ(addresses().realtimeUrl().scheme(), u"ws"_s);
    httplib::Client client(addresses().host.toStdString(), addresses().httpPort);
    auto response = client.Get("/health");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "ok");
    EXPECT_EQ(echoOver(addresses().realtimeUrl(), u"plain"_s), u"plain"_s);
}

} // namespace
} // namespace kelvara::testing
