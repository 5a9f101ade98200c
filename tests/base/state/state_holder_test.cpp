#include "base/state/state_holder.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelvara::HandlerPolicy;
using kelvara::StateHolder;

namespace {

struct Counter {
    int value = 0;
    int handled = 0;
    friend bool operator==(const Counter &, const Counter &) = default;
};
struct Set {
    int value;
};
struct Slow {
    int value;
};
struct Shout {
    QString text;
};
using CounterEvent = std::variant<Set, Slow, Shout>;
struct Said {
    QString text;
};

// Holds suspended handlers until opened.
class Gate final : public QObject {
    Q_OBJECT
public:
    // Signal awaiters resume through the event loop.
    void open()
    {
        Q_EMIT opened();
        QCoreApplication::processEvents();
    }
Q_SIGNALS:
    void opened();
};

class CounterHolder final : public StateHolder<Counter, CounterEvent, Said> {
public:
    CounterHolder(Gate *gate, HandlerPolicy slowPolicy, std::chrono::milliseconds debounce = 0ms)
        : StateHolder(Counter{})
        , m_gate(gate)
    {
        on<Set>([this](const Set &e) { publish({e.value, state().handled}); });
        on<Slow>(&CounterHolder::onSlow, slowPolicy, debounce);
        on<Shout>([this](const Shout &e) { raise(Said{e.text}); });
    }

private:
    QCoro::Task<> onSlow(Slow event, Emitter emit)
    {
        co_await qCoro(m_gate.data(), &Gate::opened);
        if (emit.isDone())
            co_return;
        emit({event.value, emit.state().handled + 1});
    }
    QPointer<Gate> m_gate;
};

TEST(StateHolder, PublishesOnlyChangedStatesAndReplaysTheCurrentOne)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    holder.add(Set{3});

    QList<int> seen;
    QObject receiver;
    holder.watch(&receiver, [&](const Counter &s) { seen << s.value; });
    holder.add(Set{3});
    holder.add(Set{4});
    holder.add(Set{4});
    holder.add(Set{3});
    EXPECT_EQ(seen, (QList<int>{3, 4, 3}));
}

TEST(StateHolder, SubscriptionsEndWithTheirReceiver)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    int calls = 0;
    auto receiver = std::make_unique<QObject>();
    holder.watch(receiver.get(), [&](const Counter &) { ++calls; });
    holder.effects(receiver.get(), [&](const Said &) { ++calls; });
    receiver.reset();
    holder.add(Set{1});
    holder.add(Shout{u"hi"_s});
    EXPECT_EQ(calls, 1); // the replay at watch time only
}

TEST(StateHolder, EffectsReachOnlyCurrentSubscribersAndAreNotReplayed)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    QObject receiver;
    QStringList early, late;
    holder.effects(&receiver, [&](const Said &f) { early << f.text; });
    holder.add(Shout{u"one"_s});
    holder.effects(&receiver, [&](const Said &f) { late << f.text; });
    holder.add(Shout{u"two"_s});
    holder.add(Shout{u"two"_s}); // effects are not deduplicated
    EXPECT_EQ(early, (QStringList{u"one"_s, u"two"_s, u"two"_s}));
    EXPECT_EQ(late, (QStringList{u"two"_s, u"two"_s}));
}

TEST(StateHolder, WatchersSeeStatesInOrderWhenAWatcherAddsEvents)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    QObject receiver;
    QList<int> first, second;
    holder.watch(&receiver, [&](const Counter &s) {
        first << s.value;
        if (s.value == 1)
            holder.add(Set{2});
    });
    holder.watch(&receiver, [&](const Counter &s) { second << s.value; });
    holder.add(Set{1});
    EXPECT_EQ(first, (QList<int>{0, 1, 2}));
    EXPECT_EQ(second, (QList<int>{0, 1, 2}));
}

TEST(StateHolder, AProjectionWatcherWakesOnlyWhenItsValueChanges)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    holder.add(Set{3});
    QObject receiver;
    QList<int> values, handled;
    holder.watch(&receiver, &Counter::value, [&](int value) { values << value; });
    holder.watch(
        &receiver, [](const Counter &s) { return s.handled; },
        [&](int count) { handled << count; });
    const std::size_t before = holder.watcherCalls();
    holder.add(Set{4});
    holder.add(Slow{4}); // only `handled` changes
    gate.open();
    holder.add(Set{3}); // back to a value seen before, not the last one given
    EXPECT_EQ(values, (QList<int>{3, 4, 3}));
    EXPECT_EQ(handled, (QList<int>{0, 1}));
    EXPECT_EQ(holder.watcherCalls() - before, 3u);
}

TEST(StateHolder, ProjectionWatchersSeeValuesInOrderAndEndWithTheirReceiver)
{
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Concurrent);
    QObject receiver;
    auto later = std::make_unique<QObject>();
    QList<int> first, second, ended;
    holder.watch(&receiver, &Counter::value, [&](int value) {
        first << value;
        if (value == 1)
            holder.add(Set{2});
    });
    holder.watch(&receiver, &Counter::value, [&](int value) { second << value; });
    holder.watch(later.get(), &Counter::value, [&](int value) { ended << value; });
    later.reset();
    holder.add(Set{1});
    EXPECT_EQ(first, (QList<int>{0, 1, 2}));
    EXPECT_EQ(second, (QList<int>{0, 1, 2}));
    EXPECT_EQ(ended, (QList<int>{0}));
}

struct PolicyCase {
    const char *name;
    HandlerPolicy policy;
    int expectedHandled; // runs that emitted after three events and one opening
    int expectedValue;   // the value of the run that emitted last
};

class StateHolderPolicy : public testing::TestWithParam<PolicyCase> {};

TEST_P(StateHolderPolicy, TreatsOverlappingEventsOfOneCase)
{
    const PolicyCase &c = GetParam();
    Gate gate;
    CounterHolder holder(&gate, c.policy);
    holder.add(Slow{1});
    holder.add(Slow{2});
    holder.add(Slow{3});
    gate.open();
    EXPECT_EQ(holder.state().handled, c.expectedHandled);
    EXPECT_EQ(holder.state().value, c.expectedValue);

    // Once the handling is over the case is accepted again.
    holder.add(Slow{9});
    gate.open();
    EXPECT_EQ(holder.state().value, 9);
}

INSTANTIATE_TEST_SUITE_P(Policies, StateHolderPolicy,
                         testing::Values(PolicyCase{"concurrent", HandlerPolicy::Concurrent, 3, 3},
                                         PolicyCase{"droppable", HandlerPolicy::Droppable, 1, 1},
                                         PolicyCase{"restartable", HandlerPolicy::Restartable, 1,
                                                    3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StateHolder, DebouncedHandlesTheLastEventAfterTheQuietTimeOnly)
{
    kelvara::testing::ManualClock clock;
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Debounced, 150ms);
    holder.add(Slow{1});
    clock.advance(100ms);
    holder.add(Slow{2});
    clock.advance(149ms); // past the first event's quiet time: each event restarts it
    holder.add(Slow{3});
    clock.advance(149ms);
    gate.open();
    EXPECT_EQ(holder.state().handled, 0) << "nothing runs before 150 ms without an event";

    clock.advance(1ms); // the last event's run starts and waits on the gate
    holder.add(Slow{4});
    clock.advance(150ms); // its quiet time ends while that run is busy: dropped
    gate.open();
    EXPECT_EQ(holder.state().handled, 1);
    EXPECT_EQ(holder.state().value, 3);
    clock.advance(1s);
    gate.open();
    EXPECT_EQ(holder.state().handled, 1) << "the dropped event does not come back";
}

TEST(StateHolder, ThrottledPassesOneEventPerWindowAndNoneWhileBusy)
{
    kelvara::testing::ManualClock clock;
    Gate gate;
    CounterHolder holder(&gate, HandlerPolicy::Throttled, 300ms);
    holder.add(Slow{1}); // passes and waits on the gate
    clock.advance(100ms);
    holder.add(Slow{2});
    clock.advance(199ms);
    holder.add(Slow{3}); // 299 ms: still inside the window
    clock.advance(1ms);
    holder.add(Slow{4}); // passes the window but the first run is busy: dropped, window opens
    gate.open();
    EXPECT_EQ(holder.state().handled, 1);
    EXPECT_EQ(holder.state().value, 1);

    clock.advance(299ms);
    holder.add(Slow{5}); // inside the window the dropped event opened
    clock.advance(1ms);
    holder.add(Slow{6});
    gate.open();
    EXPECT_EQ(holder.state().handled, 2);
    EXPECT_EQ(holder.state().value, 6);
}

TEST(StateHolder, ClosingOrDestroyingWhileAHandlerWaitsIsSafe)
{
    Gate gate;
    auto holder = std::make_unique<CounterHolder>(&gate, HandlerPolicy::Concurrent);
    int calls = 0;
    QObject receiver;
    holder->watch(&receiver, [&](const Counter &) { ++calls; });
    holder->add(Slow{1});
    holder->close();
    holder->add(Set{5});
    gate.open();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder->state().value, 0);

    holder->add(Slow{2});
    auto reopened = std::make_unique<CounterHolder>(&gate, HandlerPolicy::Concurrent);
    reopened->add(Slow{7});
    reopened.reset(); // suspended handler outlives its holder
    gate.open();
    SUCCEED();
}

TEST(StateHolder, AReceiverMayDestroyTheHolderFromACallback)
{
    Gate gate;
    auto holder = std::make_unique<CounterHolder>(&gate, HandlerPolicy::Concurrent);
    QObject receiver;
    holder->watch(&receiver, [&](const Counter &s) {
        if (s.value == 1)
            holder.reset();
    });
    holder->add(Set{1});
    EXPECT_EQ(holder, nullptr);
}

} // namespace

#include "state_holder_test.moc"
