#pragma once

#include "base/state/detach.h"
#include "base/time/delay_timer.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvara {

// How a holder treats an event that arrives while an earlier one of the same case is handled.
enum class HandlerPolicy {
    Concurrent,  // every event is handled at once, side by side
    Droppable,   // ignored while one of its case is being handled
    Restartable, // cancels the earlier handling (its emits are ignored) and starts anew
    Debounced,   // handled after a quiet time without a newer one of its case, then droppable
    Throttled,   // the first passes and opens a window; during it, and while one runs, dropped
};

// For holders that take no events: their states come from their own members.
struct NoEvent {};

// For holders that raise no effects.
struct NoEffect {
    friend bool operator==(const NoEffect &, const NoEffect &) = default;
};

namespace state_detail {

template <class Case, class Union> struct CaseIndex;
template <class Case, class... Cases> struct CaseIndex<Case, std::variant<Cases...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<Case, Cases>...};
        std::size_t found = sizeof...(Cases);
        for (std::size_t i = 0; i < sizeof...(Cases); ++i)
            if (matches[i])
                found = i;
        return found;
    }();
    static_assert(value < sizeof...(Cases), "the case is not part of the event union");
};

template <class Union> struct CaseCount : std::integral_constant<std::size_t, 1> {};
template <class... Cases>
struct CaseCount<std::variant<Cases...>> : std::integral_constant<std::size_t, sizeof...(Cases)> {};

template <class T> struct IsVariant : std::false_type {};
template <class... Cases> struct IsVariant<std::variant<Cases...>> : std::true_type {};

template <class Event> std::size_t caseOf(const Event &event)
{
    if constexpr (IsVariant<Event>::value)
        return event.index();
    else
        return 0;
}

template <class Case, class Event> const Case &caseValue(const Event &event)
{
    if constexpr (std::is_same_v<Case, Event>)
        return event;
    else
        return std::get<Case>(event);
}

template <class Case, class Event> constexpr std::size_t caseIndex()
{
    if constexpr (std::is_same_v<Case, Event>)
        return 0;
    else
        return CaseIndex<Case, Event>::value;
}

// Alive while its holder exists; coroutines check it after every suspension.
struct Lifetime {
    bool alive = true;
};

// One run of a handler; a restart or the holder's close ends it.
struct Handling {
    bool active = true;
};

inline QCoro::Task<> finished()
{
    co_return;
}

} // namespace state_detail

// The untyped half of every state holder: Qt signals carry changes to receivers, so a
// subscription ends by itself when its receiver is destroyed.
class StateHolderCore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged(const std::any &state);
    void effectRaised(const std::any &effect);
};

// Events in, states out (only changed ones, the current one replayed to new watchers),
// one-shot effects aside (never replayed). Lives and is used on one thread.
template <class State, class Event, class Effect = NoEffect>
class StateHolder : public StateHolderCore {
public:
    // Handed to handlers that want it: emits only while their run is current, so a
    // restarted or closed handler can go on safely without publishing stale states.
    class Emitter {
    public:
        [[nodiscard]] bool isDone() const { return !m_life->alive || !m_handling->active; }
        void operator()(State state) const
        {
            if (!isDone())
                m_holder->publish(std::move(state));
        }
        void raise(Effect effect) const
        {
            if (!isDone())
                m_holder->raise(std::move(effect));
        }
        // The holder's current state; valid only while !isDone().
        [[nodiscard]] const State &state() const { return m_holder->state(); }

    private:
        friend class StateHolder;
        Emitter(StateHolder *holder, std::shared_ptr<state_detail::Lifetime> life,
                std::shared_ptr<state_detail::Handling> handling)
            : m_holder(holder)
            , m_life(std::move(life))
            , m_handling(std::move(handling))
        {
        }
        StateHolder *m_holder;
        std::shared_ptr<state_detail::Lifetime> m_life;
        std::shared_ptr<state_detail::Handling> m_handling;
    };

    explicit StateHolder(State initial, QObject *parent = nullptr)
        : StateHolderCore(parent)
        , m_state(std::move(initial))
        , m_entries(state_detail::CaseCount<Event>::value)
    {
    }
    ~StateHolder() override { close(); }
    StateHolder(const StateHolder &) = delete;
    StateHolder &operator=(const StateHolder &) = delete;

    [[nodiscard]] const State &state() const { return m_state; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // Calls `onState` now with the current state and then with every changed one, until
    // `receiver` is destroyed.
    template <class F> void watch(QObject *receiver, F onState)
    {
        ++m_watcherCalls;
        std::invoke(onState, m_state);
        QObject::connect(this, &StateHolderCore::stateChanged, receiver,
                         [this, onState = std::move(onState)](const std::any &state) {
                             ++m_watcherCalls;
                             std::invoke(onState, std::any_cast<const State &>(state));
                         });
    }

    // Calls `onChange` now with `project` of the current state, then whenever that differs
    // from the value it last got, until `receiver` is destroyed: a watcher wakes only for what
    // it draws. `project` is a member (&State::view) or a callable returning a value.
    template <class Project, class F> void watch(QObject *receiver, Project project, F onChange)
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<const Project &, const State &>>;
        static_assert(std::equality_comparable<Value> && std::is_copy_assignable_v<Value>,
                      "a projection returns a comparable value, not references (std::tie)");
        auto last = std::make_shared<Value>(std::invoke(project, m_state));
        ++m_watcherCalls;
        std::invoke(onChange, std::as_const(*last));
        QObject::connect(this, &StateHolderCore::stateChanged, receiver,
                         [this, last, project = std::move(project),
                          onChange = std::move(onChange)](const std::any &state) {
                             decltype(auto) next =
                                 std::invoke(project, std::any_cast<const State &>(state));
                             if (next == *last)
                                 return;
                             *last = std::forward<decltype(next)>(next);
                             ++m_watcherCalls;
                             std::invoke(onChange, std::as_const(*last));
                         });
    }

    // Watcher callbacks run so far, the first calls included: for measurements.
    [[nodiscard]] std::size_t watcherCalls() const { return m_watcherCalls; }

    // Calls `onEffect` with every effect raised from now on, until `receiver` is destroyed.
    template <class F> void effects(QObject *receiver, F onEffect)
    {
        QObject::connect(this, &StateHolderCore::effectRaised, receiver,
                         [onEffect = std::move(onEffect)](const std::any &effect) {
                             std::invoke(onEffect, std::any_cast<const Effect &>(effect));
                         });
    }

    // Hands the event to the handler of its case, following that handler's policy.
    void add(Event event)
    {
        if (m_closed)
            return;
        Entry &entry = m_entries[state_detail::caseOf(event)];
        if (!entry.run) {
            qWarning("StateHolder: no handler for event case %zu", state_detail::caseOf(event));
            return;
        }
        switch (entry.policy) {
        case HandlerPolicy::Concurrent:
            start(entry, std::move(event));
            break;
        case HandlerPolicy::Droppable:
            if (entry.running == 0)
                start(entry, std::move(event));
            break;
        case HandlerPolicy::Restartable:
            if (entry.current)
                entry.current->active = false;
            start(entry, std::move(event));
            break;
        case HandlerPolicy::Debounced:
            entry.pending = std::move(event);
            entry.timer->start();
            break;
        case HandlerPolicy::Throttled:
            if (entry.timer->isActive())
                return;
            // A passing event opens the window even when it is dropped for a busy handler.
            entry.timer->start();
            if (entry.running == 0)
                start(entry, std::move(event));
            break;
        }
    }

    // Ends all handling: later events, emits and effects are ignored. Idempotent. A holder that
    // owns more (rooms, devices) releases it in its override before calling this one.
    virtual void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        m_life->alive = false;
        for (Entry &entry : m_entries) {
            if (entry.timer)
                entry.timer->stop();
            entry.pending.reset();
        }
    }

protected:
    // Registers the handler of one event case. `handler` is a member function of the
    // derived holder or any callable, taking (const Case &) or (const Case &, Emitter) and
    // returning void or QCoro::Task<>. `period` is the quiet time of a debounced case and the
    // window of a throttled one.
    template <class Case, class Handler>
    void on(Handler handler, HandlerPolicy policy = HandlerPolicy::Concurrent,
            std::chrono::milliseconds period = std::chrono::milliseconds(0))
    {
        Entry &entry = m_entries[state_detail::caseIndex<Case, Event>()];
        entry.policy = policy;
        entry.run = [this, handler = std::move(handler)](const Event &event,
                                                         Emitter emit) -> QCoro::Task<> {
            return invokeHandler<Case>(handler, state_detail::caseValue<Case>(event),
                                       std::move(emit));
        };
        if (policy == HandlerPolicy::Debounced || policy == HandlerPolicy::Throttled) {
            entry.timer = std::make_unique<DelayTimer>();
            entry.timer->setSingleShot(true);
            entry.timer->setInterval(period);
        }
        if (policy == HandlerPolicy::Debounced) {
            QObject::connect(entry.timer.get(), &DelayTimer::timeout, this, [this, &entry] {
                if (!entry.pending || entry.running > 0) {
                    entry.pending.reset();
                    return;
                }
                Event event = std::move(*entry.pending);
                entry.pending.reset();
                start(entry, std::move(event));
            });
        }
    }

    // Publishes `next` if it differs from the current state.
    void publish(State next)
    {
        if (m_closed || next == m_state)
            return;
        m_state = std::move(next);
        // Each watcher gets the states in publishing order, even when one of them
        // publishes a newer state while being notified.
        deliver([this, published = std::any(m_state)] { Q_EMIT stateChanged(published); });
    }

    // Sends a one-shot effect to the receivers subscribed now.
    void raise(Effect effect)
    {
        if (m_closed)
            return;
        deliver([this, raised = std::any(std::move(effect))] { Q_EMIT effectRaised(raised); });
    }

private:
    struct Entry {
        HandlerPolicy policy = HandlerPolicy::Concurrent;
        std::function<QCoro::Task<>(const Event &, Emitter)> run;
        int running = 0;
        std::shared_ptr<state_detail::Handling> current;
        std::unique_ptr<DelayTimer> timer;
        std::optional<Event> pending;
    };

    template <class Case, class Handler>
    QCoro::Task<> invokeHandler(const Handler &handler, const Case &value, Emitter emit)
    {
        auto call = [&](auto &&...args) -> decltype(auto) {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                using Owner = typename MemberOwner<Handler>::type;
                return std::invoke(handler, static_cast<Owner *>(this),
                                   std::forward<decltype(args)>(args)...);
            } else {
                return std::invoke(handler, std::forward<decltype(args)>(args)...);
            }
        };
        if constexpr (takesEmitter<Handler, Case>()) {
            if constexpr (std::is_void_v<decltype(call(value, std::move(emit)))>) {
                call(value, std::move(emit));
                return state_detail::finished();
            } else {
                return call(value, std::move(emit));
            }
        } else {
            if constexpr (std::is_void_v<decltype(call(value))>) {
                call(value);
                return state_detail::finished();
            } else {
                return call(value);
            }
        }
    }

    template <class M> struct MemberOwner;
    template <class R, class C, class... A> struct MemberOwner<R (C::*)(A...)> {
        using type = C;
    };
    template <class R, class C, class... A> struct MemberOwner<R (C::*)(A...) const> {
        using type = const C;
    };

    template <class Handler, class Case> static constexpr bool takesEmitter()
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            using Owner = typename MemberOwner<Handler>::type;
            return std::is_invocable_v<Handler, Owner *, const Case &, Emitter>;
        } else {
            return std::is_invocable_v<const Handler &, const Case &, Emitter>;
        }
    }

    void start(Entry &entry, Event event)
    {
        auto handling = std::make_shared<state_detail::Handling>();
        entry.current = handling;
        ++entry.running;
        const auto eventCase = state_detail::caseOf(event);
        detach(drive(entry, std::move(event), std::move(handling)),
               QStringLiteral("StateHolder: the handler of event case %1").arg(eventCase));
    }

    // Runs one handling to its end; what the handler throws goes on to detach's log once the
    // bookkeeping is done.
    QCoro::Task<> drive(Entry &entry, Event event, std::shared_ptr<state_detail::Handling> handling)
    {
        const auto life = m_life;
        std::exception_ptr thrown;
        try {
            auto running = entry.run(event, Emitter(this, life, handling));
            co_await running;
        } catch (...) {
            thrown = std::current_exception();
        }
        if (life->alive) {
            --entry.running;
            handling->active = false;
            if (entry.current == handling)
                entry.current.reset();
        }
        if (thrown)
            std::rethrow_exception(thrown);
    }

    // Keeps deliveries in order when a receiver adds events while being notified.
    template <class F> void deliver(F notify)
    {
        m_queue.emplace_back(std::move(notify));
        if (m_delivering)
            return;
        m_delivering = true;
        const auto life = m_life;
        for (std::size_t i = 0; i < m_queue.size(); ++i) {
            auto next = std::move(m_queue[i]);
            next();
            if (!life->alive)
                return; // closed or destroyed by a receiver: touch nothing more
        }
        m_queue.clear();
        m_delivering = false;
    }

    State m_state;
    std::vector<Entry> m_entries;
    std::shared_ptr<state_detail::Lifetime> m_life = std::make_shared<state_detail::Lifetime>();
    std::vector<std::function<void()>> m_queue;
    bool m_delivering = false;
    bool m_closed = false;
    std::size_t m_watcherCalls = 0;
};

} // namespace kelvara
