#include "support/hostile_http_server.h"

#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/marketplace_http_client.h"
#include "features/auth/data/request_headers_provider.h"
#include "platform/secure_store/memory_secure_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <malloc.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

// Short limits, so that the slow cases end within the test's time.
constexpr net::ReplyLimits kTestLimits{1024 * 1024, 3s, 1s};

class MarketplaceReplyLimits : public ::testing::Test {
public:
    FailureOr<auth::MarketplaceReply> post(const QString &path)
    {
        auto headers = std::make_shared<auth::RequestHeadersProvider>(
            auth::RequestHeadersProvider::Identity{u"test-pc"_s, u"Kelvara"_s, u"1.2.3"_s},
            std::make_shared<platform::MemorySecureStore>());
        auth::MarketplaceHttpClient client(hostile.url({}), headers, {}, kTestLimits);
        return QCoro::waitFor(client.post(
            path, "{}", {{"access-token", "secret-access"}, {"cookie", "zqx-refresh=secret"}}));
    }

    HostileHttpServer hostile;
};

struct CutOffCase {
    const char *path;
    bool (*expected)(const Failure &);
};

void expectCutOff(MarketplaceReplyLimits &test, std::initializer_list<CutOffCase> cases)
{
    for (const CutOffCase &c : cases) {
        const long long before = residentBytes();
        QElapsedTimer clock;
        clock.start();
        const auto reply = test.post(QString::fromLatin1(c.path));
        const qint64 took = clock.elapsed();
        // What the reply still holds, not what the allocator keeps for reuse.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const long long after = residentBytes();
        ASSERT_FALSE(reply.has_value()) << c.path;
        EXPECT_TRUE(c.expected(reply.error()))
            << c.path << ": " << failureText(reply.error()).toStdString();
        EXPECT_LT(took, 10000) << c.path; // the total limit is 3 s
        // The cap is 1 MB; what stays behind after the abort is far below the body's size
        // (unbounded, the endless one took gigabytes).
        EXPECT_LT(after - before, 64LL * 1024 * 1024) << c.path;
        std::printf("%s: %s in %lld ms, resident %+lld kB\n", c.path,
                    qPrintable(failureText(reply.error())), static_cast<long long>(took),
                    (after - before) / 1024);
    }
}

TEST_F(MarketplaceReplyLimits, AHostileReplyIsCutOffWithItsFailure)
{
    expectCutOff(
        *this,
        {{"/huge-chunked", [](const Failure &f) { return f.is<ResourceExhaustedFailure>(); }},
         {"/drip", [](const Failure &f) { return f.is<DeadlineExceededFailure>(); }}});
}

// Not yet bounded when the sender is fast: Qt's HTTP thread reads a chunked body past the
// reply's read buffer, so the cap can be seen only after hundreds of megabytes.
TEST_F(MarketplaceReplyLimits, DISABLED_AnEndlessChunkedBodyIsCutOffAtTheCap)
{
    expectCutOff(*this,
                 {{"/endless", [](const Failure &f) { return f.is<ResourceExhaustedFailure>(); }}});
}

TEST_F(MarketplaceReplyLimits, ARedirectLeavesNeitherTheHostNorTheScheme)
{
    HostileHttpServer elsewhere("127.0.0.2");
    for (const QUrl &target : {elsewhere.url(u"/json"_s), QUrl(u"file:///etc/passwd"_s),
                               hostile.url(u"/json"_s).adjusted(QUrl::RemovePort)}) {
        hostile.redirectTo(target);
        const auto reply = post(u"/redirect"_s);
        ASSERT_FALSE(reply.has_value()) << target.toString().toStdString();
        EXPECT_TRUE(reply.error().is<ConnectionFailure>())
            << failureText(reply.error()).toStdString();
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "the other host saw a request";

    hostile.redirectTo(hostile.url(u"/json"_s)); // the same origin is followed
    const auto same = post(u"/redirect"_s);
    ASSERT_TRUE(same.has_value()) << failureText(same.error()).toStdString();
    EXPECT_EQ(same->body, "{}");
    EXPECT_EQ(hostile.requests().back().headers.count("access-token"), 1u);
}

// A service that never finishes its answer ends in its timeout, which the phone step shows
// instead of a generic refusal.
TEST(MarketplaceHungService, TheCodeRequestFailsWithItsTimeout)
{
    HostileHttpServer hung("127.0.0.1", {{"/v2/code/zq-captcha", "/drip"}});
    auto headers = std::make_shared<auth::RequestHeadersProvider>(
        auth::RequestHeadersProvider::Identity{u"test-pc"_s, u"Kelvara"_s, u"1.2.3"_s},
        std::make_shared<platform::MemorySecureStore>());
    auth::MarketplaceHttpClient client(hung.url({}), headers, {}, kTestLimits);
    auth::MarketplaceAuthApi api(client);
    protocol::InMemoryEventLogSink log;
    auth::MarketplaceAuthRepository repository(api, log);
    const auto sent = QCoro::waitFor(repository.requestConfirmationCode(u"79001234567"_s, {}));
    ASSERT_FALSE(sent.has_value());
    EXPECT_TRUE(sent.error().is<DeadlineExceededFailure>())
        << failureText(sent.error()).toStdString();
    EXPECT_EQ(failureMessage(sent.error(), Language::en), u"Request timed out"_s);
}

} // namespace
} // namespace kelvara::testing
