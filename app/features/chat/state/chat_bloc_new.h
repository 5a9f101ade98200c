#pragma once

#include "features/chat/domain/chat_use_cases.h"
#include "features/chat/state/chat_connection_holder.h"
#include "models/chat/chat_bloc_new.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::platform {
class FilePicker;
} // namespace kelvara::platform
#include <vector>

namespace kelvara::chat {

// What the chat reads of the media room it belongs to.
struct ChatRoomIdentity {
    QString roomId;
    QString userId;          // the local participant's identity
    QString participantMeta; // the local participant's metadata JSON text
    QString roomMeta;        // the room's metadata JSON text
};
[[nodiscard]] ChatRoomIdentity readChatRoom(const models::Handle<platform::media::MediaRoom> &room);

// The local participant as chat author; unreadable metadata gives empty texts.
[[nodiscard]] models::AuthorEntity chatAuthorOf(const ChatRoomIdentity &room);
// The room's owner and its moderators may mute members.
[[nodiscard]] bool canMuteMembers(const ChatRoomIdentity &room);

// Sets isLastInGroup at `positions` (all when empty).
void regroupMessages(models::MessageList &messages, const QList<int> &positions = {});

// A file longer than this is refused; one of exactly this length goes.
inline constexpr qint64 kMaxAttachmentBytes = qint64{100} * 1024 * 1024;
// What the picker offers for an attachment.
[[nodiscard]] QStringList chatAttachmentKinds();

// Asks for one attachment: its path, or none when the person cancels.
using PickChatFile = std::function<QCoro::Task<std::optional<QString>>()>;
[[nodiscard]] PickChatFile pickChatFileWith(std::shared_ptr<platform::FilePicker> picker);

// The attachment of a picked file: image or file by its extension, an image's size read on a
// worker, its length, name and extension, the pick's time as id.
QCoro::Task<models::MessageAttachmentEntity> buildChatAttachment(QString path);

// The name a downloaded attachment is written under: its name with its extension, only the
// last part of any path in it, "file" when nothing is left.
[[nodiscard]] QString downloadFileName(const models::MessageEntity &message);

struct ChatUseCases {
    OpenChatConnectionUseCase open;
    SendChatRequestUseCase send;
    WatchChatEventsUseCase watch;
    CloseChatConnectionUseCase close;
    UploadChatImageUseCase uploadImage;
    UploadChatFileUseCase uploadFile;
    ChatBlocNewUseCase cancelUpload;
    DownloadChatAttachmentUseCase download;
    PickChatFile pick = {};
};

// The meeting chat: connection, history and what arrives, and the message operations.
class ChatBlocNew final : public ChatConnectionHolder<models::RoomChatState, models::RoomChatEvent,
                                                      models::RoomChatEffect> {
    Q_OBJECT
public:
    using ReadRoom =
        std::function<ChatRoomIdentity(const models::Handle<platform::media::MediaRoom> &)>;

    static constexpr int kMaxMessageLength = 2048;
    static constexpr std::chrono::milliseconds kReadMarkDelay{500};

    explicit ChatBlocNew(ChatUseCases useCases, ReadRoom readRoom = readChatRoom,
                         QObject *parent = nullptr);

private:
    using Emit = Emitter;
    QCoro::Task<> onConnect(const models::chat_bloc_event::Connect &event);
    QCoro::Task<> onSendMessage(const models::chat_bloc_event::SendMessage &event);
    QCoro::Task<> finishEdit(models::MessageEntity edited);
    void onSetRepliedMessage(const models::chat_bloc_event::SetRepliedMessage &event);
    void onSetEditingMessage(const models::chat_bloc_event::SetEditingMessage &event);
    QCoro::Task<> onDeleteMessages(const models::chat_bloc_event::DeleteMessages &event);
    void onEnableSelectMode(const models::chat_bloc_event::EnableSelectMode &event);
    void onSelectMessage(const models::chat_bloc_event::SelectMessage &event);
    void onDisableSelectMode(const models::chat_bloc_event::DisableSelectMode &event);
    QCoro::Task<> onDeleteSelected(const models::chat_bloc_event::DeleteSelectedMessages &event);
    void onToggleSearchMode(const models::chat_bloc_event::ToggleSearchMode &event);
    void onSearchMessage(const models::chat_bloc_event::SearchMessage &event);
    QCoro::Task<> onToggleMute(const models::chat_bloc_event::ToggleMuteUser &event);
    QCoro::Task<>
    onVisibilityChanged(const models::chat_bloc_event::MessageVisibilityChanged &event);
    QCoro::Task<> onPickAttachment(const models::chat_bloc_event::PickAttachment &event, Emit emit);
    void onSetAttachment(const models::chat_bloc_event::SetAttachment &event);
    void onCancelFileUpload(const models::chat_bloc_event::CancelFileUpload &event);
    QCoro::Task<> onDownloadFile(const models::chat_bloc_event::DownloadFile &event);

    void setChatAttachment(std::optional<models::MessageAttachmentEntity> attachment);
    // The attachment with the server's address; the failure in the state when it fails.
    QCoro::Task<FailureOr<models::MessageAttachmentEntity>>
    uploadAttachment(models::MessageAttachmentEntity attachment);
    void replaceMessage(const models::MessageEntity &message);

    void listen(ChatEventStream &stream);
    void receive(const ChatStreamItem &item);
    void flushReceived();
    void reduce(models::RoomChatState &s, const ChatStreamItem &item);

    ChatUseCases m_useCases;
    ReadRoom m_readRoom;
    ChatRoomIdentity m_room;
    models::Handle<platform::media::MediaRoom> m_mediaRoom; // read again for changing rights
    QList<int> m_selectionOrder;            // selectedMessageIds in the order they were selected
    bool m_uploadCancelled = false;         // the running upload was cancelled by the person
    std::vector<ChatStreamItem> m_received; // arrived this turn, not folded in yet
};

} // namespace kelvara::chat
