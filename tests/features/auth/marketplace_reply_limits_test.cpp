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

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

// Short limits, so that the slow cases end within the test's time.
constexpr net::ReplyLimits kTestLimits{qint64{1024} * 1024, 3s, 1s};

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

bool exhausted(const Failure &f)
{
    return f.is<ResourceExhaustedFailure>();
}
bool timedOut(const Failure &f)
{
    return f.is<DeadlineExceededFailure>();
}
bool refused(const Failure &f)
{
    return f.is<ConnectionFailure>();
}

// Each hostile answer ends in its own failure within the total time; memory stays near the
// cap while it lasts and goes back once it is over.
TEST_F(MarketplaceReplyLimits, AHostileReplyIsCutOffWithItsFailureAndItsMemoryGivenBack)
{
    HostileHttpServer elsewhere("127.0.0.2");
    struct Case {
        const char *name;
        QString path;
        std::optional<QUrl> redirect;
        bool (*expected)(const Failure &);
    };
    const std::vector<Case> cases = {
        {"endless chunked body", u"/endless"_s, {}, exhausted},
        {"huge body by its length", u"/huge"_s, {}, exhausted},
        {"huge chunked body", u"/huge-chunked"_s, {}, exhausted},
        {"slow drip", u"/drip"_s, {}, timedOut},
        {"endless body behind a redirect", u"/redirect"_s, hostile.url(u"/endless"_s), exhausted},
        {"redirect to another host", u"/redirect"_s, elsewhere.url(u"/json"_s), refused},
        {"redirect to another port", u"/redirect"_s,
         hostile.url(u"/json"_s).adjusted(QUrl::RemovePort), refused},
        {"redirect to file:", u"/redirect"_s, QUrl(u"file:///etc/passwd"_s), refused},
    };
    ASSERT_TRUE(post(u"/json"_s).has_value()); // the HTTP thread and its buffers exist now
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.redirect)
            hostile.redirectTo(*c.redirect);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const long long before = residentBytes();
        resetPeakResident();
        QElapsedTimer clock;
        clock.start();
        const auto reply = post(c.path);
        const qint64 took = clock.elapsed();
        const long long peak = peakResidentBytes();
        // What the reply still holds, not what the allocator keeps for reuse.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const long long after = residentBytes();
        ASSERT_FALSE(reply.has_value());
        EXPECT_TRUE(c.expected(reply.error())) << failureText(reply.error()).toStdString();
        EXPECT_LT(took, 10000); // the total limit is 3 s
        // The cap is 1 MB; unbounded, the endless body took gigabytes.
        if (kelvara::testing::kResidentFiguresHold) {
            EXPECT_LT(peak - before, 16LL * 1024 * 1024);
            EXPECT_LT(after - before, 4LL * 1024 * 1024);
        }
        std::printf("%s: %s in %lld ms, resident %+lld kB, at most %+lld kB\n", c.name,
                    qPrintable(failureText(reply.error())), static_cast<long long>(took),
                    (after - before) / 1024, (peak - before) / 1024);
    }
    // Refused before it was asked: the other host never saw the token or the cookie.
    EXPECT_TRUE(elsewhere.requests().empty()) << "the other host saw a request";
}

TEST_F(MarketplaceReplyLimits, ARedirectWithinTheOriginIsFollowedWithItsHeaders)
{
    hostile.redirectTo(hostile.url(u"/json"_s));
    const auto same = post(u"/redirect"_s);
    ASSERT_TRUE(same.has_value()) << failureText(same.error()).toStdString();
    EXPECT_EQ(same->body, "{}");
    EXPECT_EQ(hostile.requests().back().path, "/json");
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
