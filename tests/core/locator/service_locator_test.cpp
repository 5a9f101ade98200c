#include "core/locator/service_locator.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelvara::core::ServiceLocator;
using kelvara::core::ServiceLocatorError;

namespace {

struct Clock {
    int id;
};
struct Config {
    QString host;
};
struct Left;
struct Right;
struct Left {
    std::shared_ptr<Right> right;
};
struct Right {
    std::shared_ptr<Left> left;
};

// What the locator made may outlive it in pending work: its lifetime tells that work the
// registrations are gone, both when they are cleared and when the locator ends.
TEST(ServiceLocator, ItsLifetimeEndsWithTheRegistrations)
{
    ServiceLocator cleared;
    cleared.addInstance<Clock>(std::make_shared<Clock>(Clock{1}));
    const auto beforeClear = cleared.lifetime();
    EXPECT_FALSE(beforeClear.expired());
    cleared.clear();
    EXPECT_TRUE(beforeClear.expired());
    EXPECT_FALSE(cleared.lifetime().expired()) << "registered anew, it lives again";

    std::weak_ptr<const int> ended;
    bool expiredWhenTheClockWent = false;
    {
        ServiceLocator locator;
        ended = locator.lifetime();
        auto *clock = new Clock{2};
        locator.addInstance<Clock>(std::shared_ptr<Clock>(clock, [&](Clock *c) {
            expiredWhenTheClockWent = ended.expired();
            delete c;
        }));
    }
    EXPECT_TRUE(ended.expired());
    EXPECT_TRUE(expiredWhenTheClockWent) << "it expires before any registration dies";
}

TEST(ServiceLocator, FactoriesMakeNewObjectsAndSingletonsKeepOne)
{
    ServiceLocator locator;
    int factoryCalls = 0, lazyCalls = 0, eagerCalls = 0;
    locator.addFactory<Clock>([&] { return std::make_shared<Clock>(++factoryCalls); });
    locator.addLazySingleton<Config>([&] {
        ++lazyCalls;
        return std::make_shared<Config>(u"lazy"_s);
    });
    locator.addSingleton<int>([&] {
        ++eagerCalls;
        return std::make_shared<int>(7);
    });
    EXPECT_EQ(lazyCalls, 0);  // not before the first lookup
    EXPECT_EQ(eagerCalls, 1); // during the registration

    EXPECT_NE(locator.locate<Clock>(), locator.locate<Clock>());
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_EQ(locator.locate<Config>(), locator.locate<Config>());
    EXPECT_EQ(lazyCalls, 1);
    EXPECT_EQ(locator.locate<int>(), locator.locate<int>());
    EXPECT_EQ(eagerCalls, 1);
}

// Resolves suspended factories when opened.
class Gate final : public QObject {
    Q_OBJECT
public:
    void open()
    {
        Q_EMIT opened();
        QCoreApplication::processEvents();
    }
Q_SIGNALS:
    void opened();
};

using MakeConfig = std::function<QCoro::Task<kelvara::FailureOr<std::shared_ptr<Config>>>()>;

QCoro::Task<> awaitRegistration(ServiceLocator &locator, MakeConfig make,
                                std::optional<kelvara::FailureOr<kelvara::Unit>> &result)
{
    result = co_await locator.addAwaitedSingleton<Config>(std::move(make));
}

TEST(ServiceLocator, AwaitedSingletonIsRegisteredOnceItsFutureResolves)
{
    ServiceLocator locator;
    Gate gate;
    int calls = 0;
    std::optional<kelvara::FailureOr<kelvara::Unit>> result;
    // Named: a coroutine lambda's captures live in the closure, which must outlive it.
    auto make = [&]() -> QCoro::Task<kelvara::FailureOr<std::shared_ptr<Config>>> {
        ++calls;
        co_await qCoro(&gate, &Gate::opened);
        co_return std::make_shared<Config>(u"awaited"_s);
    };
    auto registration = awaitRegistration(locator, make, result);
    EXPECT_FALSE(locator.isRegistered<Config>()); // still waiting
    gate.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    ASSERT_TRUE(result && result->has_value());
    const auto first = locator.locate<Config>();
    EXPECT_EQ(first->host, u"awaited"_s);
    EXPECT_EQ(locator.locate<Config>(), first);
    EXPECT_EQ(calls, 1);
}

TEST(ServiceLocator, AFailedAwaitedSingletonStaysUnregistered)
{
    ServiceLocator locator;
    const auto result = QCoro::waitFor(locator.addAwaitedSingleton<Config>(
        []() -> QCoro::Task<kelvara::FailureOr<std::shared_ptr<Config>>> {
            co_return kelvara::failureOf(kelvara::UnexpectedFailure{u"no disk"_s});
        }));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), kelvara::Failure(kelvara::UnexpectedFailure{u"no disk"_s}));
    EXPECT_FALSE(locator.isRegistered<Config>());
}

TEST(ServiceLocator, LookupErrorsNameTheType)
{
    ServiceLocator locator;
    EXPECT_THAT([&] { (void)locator.locate<Config>(); },
                testing::ThrowsMessage<ServiceLocatorError>(
                    testing::HasSubstr("Config is not registered")));

    locator.addInstance(std::make_shared<Config>());
    EXPECT_THAT([&] { locator.addInstance(std::make_shared<Config>()); },
                testing::ThrowsMessage<ServiceLocatorError>(
                    testing::HasSubstr("Config is already registered")));
}

TEST(ServiceLocator, AThrowingLazyFactoryIsTriedAgainAtTheNextLookup)
{
    ServiceLocator locator;
    int calls = 0;
    locator.addLazySingleton<Clock>([&] {
        if (++calls == 1)
            throw std::runtime_error("not yet");
        return std::make_shared<Clock>(calls);
    });
    EXPECT_THROW((void)locator.locate<Clock>(), std::runtime_error);
    EXPECT_EQ(locator.locate<Clock>()->id, 2);
    EXPECT_EQ(locator.locate<Clock>()->id, 2);
}

TEST(ServiceLocator, RefusesACycleOfLazySingletons)
{
    ServiceLocator locator;
    locator.addLazySingleton<Left>([&] { return std::make_shared<Left>(locator.locate<Right>()); });
    locator.addLazySingleton<Right>(
        [&] { return std::make_shared<Right>(locator.locate<Left>()); });
    EXPECT_THAT(
        [&] { (void)locator.locate<Left>(); },
        testing::ThrowsMessage<ServiceLocatorError>(testing::HasSubstr("Left depends on itself")));
    // The failed attempt leaves nothing half-made behind.
    EXPECT_THROW((void)locator.locate<Right>(), ServiceLocatorError);
}

} // namespace

#include "service_locator_test.moc"
