#include "core/config/core_assets.h"
#include "core/startup/splash_gate.h"

#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

// The backend set-up as the gate sees it: each run waits until the test lets it end.
struct ScriptedSetUp {
    QList<ServerConfig> configs;
    std::optional<Failure> failNext;
    bool release = false;

    BackendClientsSetUp asSetUp()
    {
        return {[this](ServerConfig config) -> QCoro::Task<FailureOr<Unit>> {
            configs.append(std::move(config));
            while (!release)
                co_await QCoro::sleepFor(std::chrono::milliseconds(2));
            release = false;
            if (failNext)
                co_return failureOf(*std::exchange(failNext, std::nullopt));
            co_return Unit{};
        }};
    }
};

class SplashGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCoreAssets();
        router.start();
    }
    void makeGate(std::optional<QString> configOverride = std::nullopt)
    {
        bloc = std::make_unique<AppStartBloc>(locator, std::move(configOverride));
        gate = std::make_unique<SplashGate>(
            *bloc, router, setUp.asSetUp(), [](Router &r) { r.goNamed(u"meeting"_s); },
            [this](const Failure &failure) { blocked.append(failure); });
    }
    QString shown() const { return router.current().match.route->name; }
    static bool until(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 5000);
    }

    ServiceLocator locator;
    std::shared_ptr<PendingNavigationHolder> pending = std::make_shared<PendingNavigationHolder>();
    Router router{pending};
    ScriptedSetUp setUp;
    std::unique_ptr<AppStartBloc> bloc;
    std::unique_ptr<SplashGate> gate;
    QList<Failure> blocked;
};

TEST_F(SplashGateTest, TheSplashStaysUntilTheClientsAreSetUpFromTheLoadedConfiguration)
{
    makeGate();
    router.go(u"/meeting/room/r1?invite=i1"_s);
    bloc->add(AppStartLoad{});
    ASSERT_TRUE(until([&] { return setUp.configs.size() == 1; }));
    EXPECT_EQ(setUp.configs.first(), *locator.locate<ServerConfig>());

    // Loaded, but the clients are not ready yet: still held.
    router.go(u"/splash"_s);
    EXPECT_EQ(shown(), u"splash"_s);
    EXPECT_FALSE(router.isStartupFinished());

    setUp.release = true;
    ASSERT_TRUE(until([&] { return gate->isOpen(); }));
    EXPECT_TRUE(router.isStartupFinished());
    // The location asked for meanwhile is resumed, query and all.
    EXPECT_EQ(router.current().match.location, u"/meeting/room/r1?invite=i1"_s);
    EXPECT_EQ(blocked.size(), 0);
}

TEST_F(SplashGateTest, AFailedSetUpKeepsTheSplashAndRetriesOnlyTheSetUp)
{
    makeGate();
    setUp.failNext = UnexpectedFailure{u"no channel"_s};
    setUp.release = true;
    bloc->add(AppStartLoad{});
    ASSERT_TRUE(until([&] { return blocked.size() == 1; }));
    EXPECT_EQ(shown(), u"splash"_s);
    EXPECT_FALSE(router.isStartupFinished());

    setUp.release = true;
    gate->retry();
    ASSERT_TRUE(until([&] { return gate->isOpen(); }));
    EXPECT_EQ(setUp.configs.size(), 2);
    EXPECT_EQ(shown(), u"meeting"_s);
}

TEST_F(SplashGateTest, AFailedLoadIsToldAndRetriedWithoutSettingUp)
{
    QTemporaryDir dir;
    makeGate(dir.filePath(u"absent.json"_s));
    bloc->add(AppStartLoad{});
    ASSERT_TRUE(until([&] { return blocked.size() == 1; }));
    EXPECT_TRUE(setUp.configs.isEmpty());
    gate->retry();
    ASSERT_TRUE(until([&] { return blocked.size() == 2; }));
    EXPECT_TRUE(setUp.configs.isEmpty());
    EXPECT_EQ(shown(), u"splash"_s);
}

} // namespace
} // namespace kelvara::core
