#pragma once

#include "local_backend.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <string>

namespace kelvara::backend {
class RealtimeServer;
struct BackendState;
} // namespace kelvara::backend

// The local backend on a thread of its own, for the benchmarks that talk to it: its WebSocket
// servers run on the thread that made them, so the measured GUI thread serves none of it.
namespace kelvara::bench {

// The benchmarks paint offscreen unless QT_QPA_PLATFORM says otherwise; before the application.
void useOffscreenUnlessTold();

class BackendThread {
public:
    BackendThread();
    ~BackendThread();
    BackendThread(const BackendThread &) = delete;
    BackendThread &operator=(const BackendThread &) = delete;

    [[nodiscard]] bool isRunning() const { return m_error.isEmpty(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] const backend::BackendAddresses &addresses() const { return m_addresses; }

    // Runs `work` on the backend's thread and waits for it.
    void onServerThread(const std::function<void(backend::RealtimeServer &)> &work);
    [[nodiscard]] int chatOfRoom(const std::string &roomId);
    [[nodiscard]] std::string connectionToken(const std::string &user);
    [[nodiscard]] std::string subscriptionToken(const std::string &user,
                                                const std::string &channel);

private:
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    std::unique_ptr<backend::LocalBackend> m_backend;
    std::shared_ptr<backend::BackendState> m_state;
    std::unique_ptr<backend::RealtimeServer> m_server;
    backend::BackendAddresses m_addresses;
    QString m_error;
};

} // namespace kelvara::bench
