#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

namespace kelvara::platform::media {

// co_await nextEmission(sender, &Sender::signal, timeout): true when the signal
// came, false on timeout or when the sender went. Unlike a plain signal
// awaiter, further emissions after the first are ignored safely, even when
// they are already queued, and the waiting coroutine resumes from the event
// loop, never inside the emission: it may then delete the sender.
class NextEmission {
public:
    template <class Sender, class Signal>
    NextEmission(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
        : m_state(std::make_shared<State>())
        , m_context(new QObject)
    {
        auto state = m_state;
        QObject *context = m_context;
        QObject::connect(sender, signal, context,
                         [state, context](auto &&...) { finish(state, context, true); });
        QObject::connect(sender, &QObject::destroyed, context,
                         [state, context] { finish(state, context, false); });
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, context,
                         [state, context] { finish(state, context, false); });
        timer->start(timeout);
    }
    NextEmission(NextEmission &&other) noexcept
        : m_state(std::move(other.m_state))
        , m_context(other.m_context)
    {
    }
    NextEmission &operator=(NextEmission &&) = delete;
    ~NextEmission()
    {
        // Gone before resuming: the coroutine was destroyed.
        if (!m_state)
            return;
        m_state->handle = {};
        if (!m_state->finished) {
            m_state->finished = true;
            m_context->deleteLater();
        }
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { m_state->handle = handle; }
    bool await_resume() const noexcept { return m_state->fired; }

private:
    struct State {
        std::coroutine_handle<> handle;
        bool fired = false;
        bool finished = false;
    };

    static void finish(const std::shared_ptr<State> &state, QObject *context, bool fired)
    {
        if (state->finished)
            return;
        state->finished = true;
        state->fired = fired;
        context->deleteLater();
        QTimer::singleShot(0, [state] {
            if (const auto handle = std::exchange(state->handle, {}))
                handle.resume();
        });
    }

    std::shared_ptr<State> m_state;
    QObject *m_context;
};

template <class Sender, class Signal>
NextEmission nextEmission(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
{
    return NextEmission(sender, signal, timeout);
}

} // namespace kelvara::platform::media
