#include "base/values/json_form.h"
#include "support/backend_fixture.h"

#include <httplib.h>

#include <QCoroSignal>
#include <QCoroWebSocket>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QWebSocket>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// 127.0.0.1 as the kernel writes it, on its own and mapped into IPv6, and ::1.
const QStringList kLoopbackForms = {u"0100007F"_s, u"0000000000000000FFFF00000100007F"_s,
                                    u"00000000000000000000000001000000"_s};

// The local addresses (in the kernel's hexadecimal form) of this process's
// listening TCP sockets on `port`, from /proc: what the sockets are bound to, not what the
// backend says.
QStringList listeningAddressesOf(int port)
{
    QSet<QString> ownSockets;
    for (const QFileInfo &fd : QDir(u"/proc/self/fd"_s).entryInfoList(QDir::System)) {
        const QString target = fd.symLinkTarget().section(u'/', -1);
        if (target.startsWith(u"socket:["_s))
            ownSockets.insert(target.mid(8).chopped(1));
    }
    QStringList addresses;
    for (const QString &table : {u"/proc/net/tcp"_s, u"/proc/net/tcp6"_s}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the header
        while (!file.atEnd()) {
            const QStringList fields =
                QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
            if (fields.size() < 10 || fields[3] != u"0A"_s || !ownSockets.contains(fields[9]))
                continue;
            const QString address = fields[1].section(u':', 0, 0);
            if (fields[1].section(u':', 1, 1).toInt(nullptr, 16) == port)
                addresses << address;
        }
    }
    return addresses;
}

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
                     addresses().supportChatPort}) {
        ASSERT_GT(port, 0);
        const QStringList bound = listeningAddressesOf(port);
        EXPECT_FALSE(bound.isEmpty()) << port;
        for (const QString &address : bound)
            EXPECT_TRUE(kLoopbackForms.contains(address)) << port << " " << address.toStdString();
    }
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
