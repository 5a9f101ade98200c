/*
 * Checks the HTTP client that adds the session's headers to a request, has the session renewed
 * through a callback on a 401 and then sends the request again. The fixture tests run against a
 * backend with real sessions, where the header callback and the renewal callback share one token.
 * The tests without the fixture talk to a small server that records its requests, which shows what
 * was really sent, and they also cover logging and file bodies.
 */
#include "marketplace/sign_in_services.h"
#include "support/backend_fixture.h"
#include "support/hostile_http_server.h"

#include "protocol/http/authorized_http_client.h"

#include <QCoroTask>
#include <QHttpMultiPart>
#include <QSslCertificate>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::AuthorizedHttpClient;
using protocol::HttpRequest;

// Four marker bytes and 2048 of filler, 2052 in all; it begins like a JPEG but holds no picture.
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(2048, 'x');

// The avatar upload's form: a multipart body that cannot be sent twice.
protocol::FormBody avatarForm()
{
    // The body holds a function that builds the form, not the form itself, so the repeat after a
    // 401 gets a fresh one with its data unread.
    return {[] {
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       u"form-data; name=\"uploadFile\"; filename=\"a.jpeg\""_s);
        file.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
        file.setBody(kJpeg);
        form->append(file);
        return form;
    }};
}

class AuthorizedHttpClientTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // SetUp uses these services as soon as the base class is done, so they have to be in place
        // by then.
        services = backend::addSignInServices(backend, useTls());
    }
    void SetUp() override
    {
        BackendFixture::SetUp();
        // A fatal failure in the base class only ends its own SetUp; without this check the lines
        // below would go on with a backend that is not there.
        if (HasFatalFailure())
            return;
        services->accounts->addAccount("79001234567", {});
        token = services->marketplace.openSession("79001234567").accessToken;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        // The callback reads the token each time it is called, so the repeat after a renewal
        // carries the new one. A token captured by value would be sent again after it had expired.
        client = std::make_unique<AuthorizedHttpClient>(
            tls, [this] { return protocol::guestSessionHeaders(QString::fromStdString(token)); },
            [this]() -> QCoro::Task<bool> {
                // Counts every time the client asks, including the times when the answer is no.
                ++renewals;
                if (renews)
                    token = services->marketplace.openSession("79001234567").accessToken;
                co_return renews;
            });
    }
    void TearDown() override
    {
        // The client's callbacks reach into this fixture, so it goes before the backend is taken
        // down.
        client.reset();
        BackendFixture::TearDown();
    }
    HttpRequest upload() const
    {
        QUrl url = addresses().httpBase();
        url.setPath(u"/upload/api/v1/avatar"_s);
        return {.verb = "POST", .url = url, .body = avatarForm()};
    }

    std::unique_ptr<backend::SignInServices> services;
    std::string token;
    int renewals = 0;
    bool renews = true;
    std::unique_ptr<AuthorizedHttpClient> client;
};

TEST_F(AuthorizedHttpClientTest, A401RenewsTheSessionOnceAndSendsTheFormAgain)
{
    services->marketplace.expireAccessTokens();
    const auto reply = QCoro::waitFor(client->send(upload()));
    ASSERT_TRUE(reply.has_value()) << failureText(reply.error()).toStdString();
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(renewals, 1);
    // Only the repeat was stored; the attempt answered with 401 left no upload behind.
    EXPECT_EQ(services->avatars->uploads().size(), 1u);

    // Not renewed: the 401 is the answer, asked about once.
    renews = false;
    // The first half left a valid token, so it has to expire again to bring about another 401.
    services->marketplace.expireAccessTokens();
    const auto refused = QCoro::waitFor(client->send(upload()));
    // A 401 that stays is still a reply with a status, not a failure. The count then goes from 1
    // to 2, so the client asks once per request and does not loop.
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(renewals, 2);
}

TEST_F(AuthorizedHttpClientTest, ACancelEndsTheRequestBeforeOrWhileItRuns)
{
    auto early = std::make_shared<protocol::HttpCancel>();
    // The cancel comes before the request knows of it, so its state has to be looked at on sending
    // and not only signalled.
    early->cancel();
    const auto notSent = QCoro::waitFor(client->send(upload(), early));
    ASSERT_FALSE(notSent.has_value());
    EXPECT_TRUE(notSent.error().is<CancelledFailure>());

    auto running = std::make_shared<protocol::HttpCancel>();
    auto sending = client->send(upload(), running);
    // Comes after send was called but before waitFor runs the event loop, so no reply can have
    // been handled yet.
    running->cancel();
    const auto cut = QCoro::waitFor(std::move(sending));
    ASSERT_FALSE(cut.has_value());
    EXPECT_TRUE(cut.error().is<CancelledFailure>());
    // Covers both requests of this test: neither the one cancelled early nor the one cut off was
    // stored.
    EXPECT_TRUE(services->avatars->uploads().empty());
}

// An absent header and an empty one give the same result, which lets a test compare with "" to
// show that nothing was sent.
std::string headerOf(const HostileHttpServer::Request &request, const std::string &name)
{
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

TEST(AuthorizedHttpClient, SessionHeadersGoOnlyWhereTheyMayAndPlainRemoteAddressesAreRefused)
{
    HostileHttpServer server;
    AuthorizedHttpClient client(
        QSslConfiguration::defaultConfiguration(),
        [] { return protocol::guestSessionHeaders(u"secret"_s); },
        []() -> QCoro::Task<bool> { co_return false; });
    // The stale authorization must give way to the session's while x-extra is kept. The number in
    // the query is there to be searched for in the log.
    HttpRequest own{.url = server.url(u"/json?code=4711"_s),
                    .headers = {{"authorization", "Bearer stale"}, {"x-extra", "1"}}};
    HttpRequest foreign{.url = server.url(u"/json"_s), .withSession = false};
    QStringList logged;
    // Qt takes the message handler as a plain function pointer, so the lambda cannot capture; the
    // static pointer leads it to the local list.
    static QStringList *sink = nullptr;
    sink = &logged;
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { *sink << m; });
    const auto ownReply = QCoro::waitFor(client.send(own));
    const auto foreignReply = QCoro::waitFor(client.send(foreign));
    const auto remote = QCoro::waitFor(client.send({.url = QUrl(u"http://example.com/json"_s)}));
    // Restored before the first ASSERT, since an early return would otherwise leave a handler that
    // writes to a destroyed list.
    qInstallMessageHandler(previous);

    ASSERT_TRUE(ownReply && foreignReply);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(headerOf(requests[0], "authorization"), "Bearer secret");
    EXPECT_EQ(headerOf(requests[0], "x-extra"), "1");
    EXPECT_EQ(headerOf(requests[1], "authorization"), "");
    ASSERT_FALSE(remote.has_value());
    EXPECT_TRUE(remote.error().is<ConnectionFailure>());
    // The log tells the request and its status, never the code in its address or the token.
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.front().contains(u"-> 200"_s)) << logged.front().toStdString();
    for (const QString &line : logged) {
        EXPECT_FALSE(line.contains(u"4711"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"secret"_s)) << line.toStdString();
    }
}

TEST(AuthorizedHttpClient, AFileGoesOutFromDiskWithItsLength)
{
    HostileHttpServer server;
    // Runs without a session: there are no headers to add, and the renewal callback is empty.
    AuthorizedHttpClient client(QSslConfiguration::defaultConfiguration(),
                                [] { return std::nullopt; }, {});
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(qsizetype{300} * 1024, 'k'));
    // Closing puts the buffered bytes on disk, where the client finds them by name. The file
    // itself lasts until the QTemporaryFile is destroyed.
    file.close();
    const auto sent = QCoro::waitFor(
        client.send({.verb = "POST",
                     .url = server.url(u"/json"_s),
                     .body = protocol::FileBody{file.fileName(), "application/octet-stream"}}));
    ASSERT_TRUE(sent.has_value()) << failureText(sent.error()).toStdString();
    ASSERT_EQ(server.requests().size(), 1u);
    // 300 * 1024 = 307200, the size of the file written above.
    EXPECT_EQ(headerOf(server.requests()[0], "Content-Length"), "307200");

    const auto missing = QCoro::waitFor(client.send({.verb = "POST",
                                                     .url = server.url(u"/json"_s),
                                                     .body = protocol::FileBody{u"/no/such"_s}}));
    ASSERT_FALSE(missing.has_value());
    // Still the one request from before: a file that cannot be read fails the call before anything
    // reaches the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
} // namespace kelvara::testing
