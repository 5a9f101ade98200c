#pragma once

#include <QAbstractSocket>
#include <QTimer>
#include <QWebSocket>

#include <array>
#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

namespace kelvara::realtime {

// Awaits a socket's opening: true once it is open, false when it fails, times out, is closed
// or aborted, or is destroyed. Each of these resumes the waiter at once, so a wait never
// outlives its socket (QCoro's own wait hears neither an abort nor the socket's end).
class SocketOpening {
public:
    SocketOpening(QWebSocket *socket, std::chrono::milliseconds timeout)
        : m_wait(std::make_shared<Wait>(socket, timeout))
    {
    }

    [[nodiscard]] bool await_ready() const noexcept { return m_wait->done; }
    void await_suspend(std::coroutine_handle<> waiting) const noexcept
    {
        m_wait->waiting = waiting;
    }
    [[nodiscard]] bool await_resume() const noexcept { return m_wait->opened; }

private:
    // Shared by the copies the coroutine machinery makes; it lets go of the socket when the
    // last one goes.
    struct Wait {
        Wait(QWebSocket *socket, std::chrono::milliseconds timeout)
        {
            connections = {
                QObject::connect(socket, &QWebSocket::connected, [this] { finish(true); }),
                QObject::connect(socket, &QWebSocket::stateChanged,
                                 [this](QAbstractSocket::SocketState state) {
                                     if (state == QAbstractSocket::UnconnectedState)
                                         finish(false);
                                 }),
                QObject::connect(socket, &QObject::destroyed, [this] { finish(false); }),
            };
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, [this] { finish(false); });
            timer.start(timeout);
        }
        ~Wait() { letGo(); }
        Wait(const Wait &) = delete;
        Wait &operator=(const Wait &) = delete;

        void letGo()
        {
            timer.stop();
            for (const QMetaObject::Connection &connection : connections)
                QObject::disconnect(connection);
        }
        // The waiter may end and free this: nothing of it is touched after the resume.
        void finish(bool result)
        {
            if (done)
                return;
            done = true;
            opened = result;
            letGo();
            if (const auto resumed = std::exchange(waiting, {}))
                resumed.resume();
        }

        std::array<QMetaObject::Connection, 3> connections;
        QTimer timer;
        std::coroutine_handle<> waiting;
        bool done = false;
        bool opened = false;
    };
    std::shared_ptr<Wait> m_wait;
};

} // namespace kelvara::realtime
