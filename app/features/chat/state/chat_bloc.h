#pragma once

#include "features/chat/domain/chat_use_cases.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/state/chat_connection_holder.h"
#include "models/chat/chat_bloc_values.h"

#include <chrono>
#include <memory>

namespace kelvara::chat {

struct KitChatUseCases {
    OpenChatConnectionUseCase open;
    SendChatRequestUseCase send;
    WatchChatEventsUseCase watch;
    CloseChatConnectionUseCase close;
    UploadChatImageUseCase uploadImage;
};

// The room chat of the compact layouts, over the chat kit's messages: texts and images only,
// the history on connect, read marks and deletions. What the server echoes back is what the
// list shows; sends change nothing by themselves.
class ChatBloc final : public ChatConnectionHolder<models::ChatBlocState, models::ChatBlocEvent> {
    Q_OBJECT
public:
    using ReadRoom = ChatBlocNew::ReadRoom;
    static constexpr std::chrono::milliseconds kReadMarkDelay{500};
    static constexpr int kHistoryLimit = 100;

    explicit ChatBloc(KitChatUseCases useCases, ReadRoom readRoom = readChatRoom,
                      QObject *parent = nullptr);

private:
    QCoro::Task<> onConnect(const models::chat_event::Connect &event);
    QCoro::Task<> onSendText(const models::chat_event::SendTextMessage &event);
    void onPreviewFetched(const models::chat_event::HandlePreviewDataFetched &event);
    QCoro::Task<> onUpdateStatus(const models::chat_event::UpdateMessageStatus &event);
    QCoro::Task<> onSendImage(const models::chat_event::SendImage &event);
    QCoro::Task<> onDelete(const models::chat_event::DeleteMessages &event);
    void onSelect(const models::chat_event::SelectMessage &event);

    void receive(const ChatStreamItem &item);

    KitChatUseCases m_useCases;
    ReadRoom m_readRoom;
};

} // namespace kelvara::chat
