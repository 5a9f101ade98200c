#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <expected>
#include <variant>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelvara::Failure;
using kelvara::FailureOr;
using kelvara::Unit;

namespace {

// Suspends first, so the awaiting task is resumed by the completion, not run through.
QCoro::Task<std::expected<std::monostate, Failure>> monostateLater()
{
    co_await QCoro::sleepFor(1ms);
    co_return std::monostate{};
}

QCoro::Task<FailureOr<Unit>> unitLater()
{
    co_await QCoro::sleepFor(1ms);
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> failureLater()
{
    co_await QCoro::sleepFor(1ms);
    co_return kelvara::failureOf(kelvara::UnknownFailure{});
}

template <class Inner> QCoro::Task<bool> resumesWithValue(Inner inner)
{
    try {
        auto running = inner();
        const auto result = co_await running;
        co_return result.has_value();
    } catch (const std::bad_variant_access &) {
        co_return false;
    }
}

} // namespace

// QCoro keeps a result in variant<monostate, T, exception_ptr>: a co_returned monostate fills
// the "no result yet" slot and the awaiter finds no value. Our Unit is a value of its own.
TEST(UnitTask, MonostateResultIsLostWhileUnitArrives)
{
    EXPECT_FALSE(QCoro::waitFor(resumesWithValue(monostateLater)));
    EXPECT_TRUE(QCoro::waitFor(resumesWithValue(unitLater)));

    const auto failed = QCoro::waitFor(failureLater());
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().is<kelvara::UnknownFailure>());
}

TEST(UnitTask, ValueMembers)
{
    EXPECT_EQ(Unit{}, Unit{});
    EXPECT_EQ(qHash(Unit{}), qHash(Unit{}));
    EXPECT_EQ(toText(Unit{}), u"Unit()"_s);
}
