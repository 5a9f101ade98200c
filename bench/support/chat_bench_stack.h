#pragma once

#include "backend_thread.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/data/chat_repository.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "protocol/event_log/event_log_sink.h"
#include "signed_in_calls.h"

#include <QWidget>

#include <memory>

// What the chat benchmarks share: the meeting chat as the program builds it, signed in as
// Alice in the free room of a backend thread's local backend.
namespace kelvara::bench {

// Alice's chat stack over that backend: the gRPC clients, the real-time service, the data
// source and repository, the holder, and the panel in a shown window of its own.
class ChatStack {
public:
    explicit ChatStack(const backend::BackendAddresses &addresses);
    ~ChatStack();
    ChatStack(const ChatStack &) = delete;
    ChatStack &operator=(const ChatStack &) = delete;

    // Made over a running backend and connected; none (with the reason on stderr) otherwise.
    static std::unique_ptr<ChatStack> connectedOver(const BackendThread &backend);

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
    SignedInCalls m_calls; // as Alice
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
