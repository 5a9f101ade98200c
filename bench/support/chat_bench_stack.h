#pragma once

#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/data/chat_repository.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "local_backend.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/event_log/event_log_sink.h"

#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kelvara::backend {
class RealtimeServer;
struct BackendState;
} // namespace kelvara::backend

// What the chat benchmarks share: the local backend on a thread of its own (its WebSocket
// servers run on the thread that made them, so the measured GUI thread serves none of it),
// and the meeting chat as the program builds it, signed in as Alice in the free room.
namespace kelvara::bench {

// The benchmarks paint offscreen unless QT_QPA_PLATFORM says otherwise; before the application.
void useOffscreenUnlessTold();

class ChatBackendThread {
public:
    ChatBackendThread();
    ~ChatBackendThread();
    ChatBackendThread(const ChatBackendThread &) = delete;
    ChatBackendThread &operator=(const ChatBackendThread &) = delete;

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

// Alice's chat stack over that backend: the gRPC clients, the real-time service, the data
// source and repository, the holder, and the panel in a shown window of its own.
class ChatStack {
public:
    explicit ChatStack(const backend::BackendAddresses &addresses);
    ~ChatStack();
    ChatStack(const ChatStack &) = delete;
    ChatStack &operator=(const ChatStack &) = delete;

    // Made over a running backend and connected; none (with the reason on stderr) otherwise.
    static std::unique_ptr<ChatStack> connectedOver(const ChatBackendThread &backend);

    // Connects the holder; false when it did not connect in time.
    bool connect();
    // Empties the holder's list as a history reply without messages does.
    void emptyList();
    chat::ChatBlocNew &holder() { return *m_holder; }
    chat::MeetingChatPanel &panel() { return *m_panel; }
    QWidget &window() { return m_window; }
    chat::ChatCentrifugeServiceImpl &service() { return *m_service; }
    [[nodiscard]] QString error() const { return m_error; }

private:
    class Session;
    backend::BackendAddresses m_addresses;
    protocol::GrpcChannelClients m_clients;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<protocol::ServerErrorMapper> m_calls;
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<chat::ChatCentrifugeServiceImpl> m_service;
    std::unique_ptr<chat::ChatRemoteSource> m_source;
    std::unique_ptr<chat::ChatRepository> m_repository;
    chat::ChatRoomIdentity m_room; // Alice in the free room
    std::unique_ptr<chat::ChatBlocNew> m_holder;
    QWidget m_window;
    chat::MeetingChatPanel *m_panel = nullptr;
    QString m_error;
};

} // namespace kelvara::bench
