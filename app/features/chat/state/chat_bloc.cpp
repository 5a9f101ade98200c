/*
 * Drives the compact room chat: opens the connection, turns stream items into state and sends
 * texts, images, read marks and deletions. Items from the stream go through receive into reduce,
 * which works on a copy of the state that is then published. The message list is kept newest
 * first, and merging the history and marking rows as seen depend on that order. Handlers that use
 * the object after a suspension first check m_alive and then isClosed, since the bloc may be
 * destroyed or closed meanwhile.
 */
#include "features/chat/state/chat_bloc.h"

#include "base/state/detach.h"
#include "base/values/json_form.h"
#include "base/values/overloaded.h"
#include "features/chat/state/kit_chat_messages.h"
#include "models/records/participant_meta.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::chat {
namespace {

Q_LOGGING_CATEGORY(lcKitChat, "kelvara.chat.kit")

namespace event = models::chat_event;
namespace request = models::chat_request_entity;
using models::ChatBlocState;
using models::ChatMessage;

// The local participant as the kit's user; unreadable metadata leaves only the id.
models::ChatUser localUserOf(const ChatRoomIdentity &room)
{
    models::ChatUser user;
    user.id = room.userId;
    user.role = models::ChatUserRole::user;
    const QByteArray bytes = room.participantMeta.toUtf8();
    if (auto model = readJsonText<models::ParticipantMetaModel>(bytes)) {
        const models::ParticipantMeta meta = models::toParticipantMeta(*model);
        user.firstName = meta.displayName;
        user.lastName = meta.lastName;
        user.imageUrl = meta.avatarUrl;
    }
    return user;
}

struct PickedImage {
    QByteArray bytes;
    QSize size; // invalid when it does not decode
};

// Runs on a worker thread in onSendImage, so it touches nothing but its argument. A file that
// can't be opened gives nullopt; one that opens but is no readable image still gives its bytes,
// with an invalid size.
std::optional<PickedImage> readPickedImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    PickedImage picked{file.readAll(), {}};
    // The size is read from the bytes in memory and not from the file again, so both describe the
    // same content.
    QBuffer buffer(&picked.bytes);
    buffer.open(QIODevice::ReadOnly);
    picked.size = QImageReader(&buffer).size(); // the header only
    return picked;
}

// Turns the server's list around: asked for in ascending order, 5, 6, 7 becomes 7, 6, 5. A message
// that can't be mapped is logged and skipped, and the rest of the history still loads.
QList<ChatMessage> historyOf(const models::chat_response::GetMessagesList &list)
{
    QList<ChatMessage> messages;
    messages.reserve(list.payload.messages.size());
    for (const models::Message &wire : list.payload.messages) {
        auto entity = models::messageEntityFromWire(wire);
        if (!entity) {
            qCDebug(lcKitChat).noquote() << "message dropped:" << toText(entity.error());
            continue;
        }
        // Has to happen before kitMessageOf, which converts the entity as it is then. With a last
        // read id of 6, messages 5 and 6 become seen and 7 keeps its status.
        if (entity->id <= list.payload.lastReadMessageID)
            entity->status = models::MessageReadStatus::seen;
        messages.prepend(kitMessageOf(*entity)); // newest first
    }
    return messages;
}

void reduce(ChatBlocState &s, const ChatStreamItem &item)
{
    namespace ce = models::chat_event;
    namespace cr = models::chat_response;
    const auto onEvent = overloaded{
        [&](const ce::MessageCreated &created) {
            if (auto entity = models::messageEntityFromWire(created.message))
                s.messages.prepend(kitMessageOf(*entity));
        },
        [&](const ce::MessageUpdated &updated) {
            auto entity = models::messageEntityFromWire(updated.message);
            if (!entity)
                return;
            const ChatMessage message = kitMessageOf(*entity);
            const auto found = std::ranges::find(s.messages, message.id, &ChatMessage::id);
            // An update for a message that is not in the list is ignored; it doesn't add a row.
            if (found != s.messages.end())
                *found = message;
        },
        [&](const ce::MessagesDeleted &deleted) {
            // The kit's messages carry their ids as text, so the server's numbers are converted
            // once here and both removals below can use the same set.
            QSet<QString> ids;
            for (const models::DeletedMessage &gone : deleted.deletedMessages)
                ids.insert(QString::number(gone.id));
            s.messages.removeIf([&](const ChatMessage &m) { return ids.contains(m.id); });
            // A gone message cannot stay selected.
            s.selectedMessageIds.removeIf([&](const QString &id) { return ids.contains(id); });
        },
        [](const auto &) {},
    };
    const auto onResponse = overloaded{
        [&](const cr::GetMessagesList &list) {
            // The history may have been read before messages that reached us live meanwhile:
            // those stay, newest first as the rest.
            QList<ChatMessage> merged = historyOf(list);
            QSet<QString> ids;
            for (const ChatMessage &m : std::as_const(merged))
                ids.insert(m.id);
            // Where an id is in both lists the server's fresh copy wins. With a history of 7, 6, 5
            // and a live 8, the merge gives 7, 6, 5, 8 and the sort below turns it into 8, 7, 6,
            // 5.
            for (const ChatMessage &m : std::as_const(s.messages))
                if (!ids.contains(m.id))
                    merged.append(m);
            // Compared as numbers, since as text "10" would stand before "9". An id without a
            // server number counts as 0 and so goes behind those with a positive one.
            std::ranges::stable_sort(merged, std::ranges::greater{}, [](const ChatMessage &m) {
                return serverIdOf(m.id).value_or(0);
            });
            s.messages = std::move(merged);
            s.lastReadMessageId = list.payload.lastReadMessageID;
        },
        [](const auto &) {},
    };
    std::visit(overloaded{
                   [&](const models::ChatMessageEvent &e) { std::visit(onEvent, e); },
                   [&](const models::ChatMessageResponse &r) { std::visit(onResponse, r); },
                   [](const ChatChannelResumed &) {},
               },
               item);
}

} // namespace

// The base class is built before m_useCases, so it takes send and close from the parameter and not
// from the member.
ChatBloc::ChatBloc(KitChatUseCases useCases, ReadRoom readRoom, QObject *parent)
    : ChatConnectionHolder(ChatBlocState{}, u"ChatBloc"_s, useCases.send, useCases.close, parent)
    , m_useCases(useCases)
    , m_readRoom(std::move(readRoom))
{
    on<event::Connect>(&ChatBloc::onConnect);
    on<event::SendTextMessage>(&ChatBloc::onSendText);
    on<event::HandlePreviewDataFetched>(&ChatBloc::onPreviewFetched);
    // A burst of status events leads to one run after 500 ms of quiet, so fast scrolling doesn't
    // cost a request for each row.
    on<event::UpdateMessageStatus>(&ChatBloc::onUpdateStatus, HandlerPolicy::Debounced,
                                   kReadMarkDelay);
    on<event::SendImage>(&ChatBloc::onSendImage);
    on<event::DeleteMessages>(&ChatBloc::onDelete);
    on<event::SelectMessage>(&ChatBloc::onSelect);
}

QCoro::Task<> ChatBloc::onConnect(const event::Connect &connect)
{
    if (m_connection.isOpened())
        co_return;
    const ChatRoomIdentity room = m_readRoom(connect.room);
    const models::ChatUser localUser = localUserOf(room);
    update([&](ChatBlocState &s) { s.roomId = room.roomId; });
    // Copied before the first suspension: the flag can then be read even after the bloc is gone.
    // The same holds for closeLate, as m_useCases would be gone too.
    const auto alive = m_alive;
    const CloseChatConnectionUseCase closeLate = m_useCases.close;
    auto opening = m_useCases.open(room.roomId, localUser.firstName.value_or(QString()));
    const FailureOr<Unit> opened = co_await opening;
    // The order matters: isClosed is a member call, so it may run only once the flag says the
    // object still exists.
    if (!*alive || isClosed()) {
        if (opened) // closed while opening: what it opened is closed now
            detach(closeLate(), u"ChatBloc: closing a late connection"_s);
        co_return;
    }
    if (!opened)
        co_return;
    m_connection.markOpened();
    update([&](ChatBlocState &s) {
        s.connectionStatus = models::RoomChatConnectionStatus::connected;
        s.localUser = localUser;
    });
    // Listening starts before the history is asked for, because the answer itself arrives as an
    // item of this stream.
    const FailureOr<ChatEventStream *> stream = m_useCases.watch();
    if (stream)
        (*stream)->listen(this, [this](const ChatStreamItem &item) { receive(item); });
    else
        qCWarning(lcKitChat).noquote() << "no chat events:" << toText(stream.error());
    auto history =
        sendRequest(request::GetMessagesList{.orderDirection = models::OrderDirection::asc,
                                             .cursorDirection = models::CursorDirection::before,
                                             .query = std::nullopt,
                                             .cursor = std::nullopt,
                                             .limit = kHistoryLimit});
    co_await history;
}

// The state is copied, changed and published as a whole, so listeners don't see a half-applied
// item.
void ChatBloc::receive(const ChatStreamItem &item)
{
    if (isClosed())
        return;
    ChatBlocState next = state();
    reduce(next, item);
    publish(std::move(next));
}

QCoro::Task<> ChatBloc::onSendText(const event::SendTextMessage &send)
{
    const QString text = send.message ? send.message->text : QString();
    // A replied message whose id is no server id gives no reply reference, and the text goes out
    // as a plain message.
    const std::optional<int> replied =
        send.repliedMessage ? serverIdOf(send.repliedMessage->id) : std::nullopt;
    auto sending = sendRequest(
        request::SendMessage{.repliedMessageId = replied, .text = text, .attachments = {}});
    co_await sending;
}

void ChatBloc::onPreviewFetched(const event::HandlePreviewDataFetched &fetched)
{
    const auto found = std::ranges::find(state().messages, fetched.message.id, &ChatMessage::id);
    if (found == state().messages.end())
        return;
    // The copy is made from the row in the list and not from the event's message, so changes that
    // came since the preview was asked for are kept. Content other than text is left as it was.
    ChatMessage copy = *found;
    if (auto *text = std::get_if<models::ChatTextMessage>(&copy.content))
        text->previewData = fetched.previewData;
    update([&](ChatBlocState &s) {
        for (ChatMessage &message : s.messages)
            if (message.id == copy.id)
                message = copy;
    });
}

QCoro::Task<> ChatBloc::onUpdateStatus(const event::UpdateMessageStatus &seen)
{
    const int n = serverIdOf(seen.message.id).value_or(0);
    const auto &messages = state().messages;
    const auto found = std::ranges::find(messages, seen.message.id, &ChatMessage::id);
    // The position is worked out before update, as the iterator belongs to the old state. The list
    // is newest first, so from the position to the end are this message and the older ones: at 2
    // of 5 rows, rows 2, 3 and 4 become seen.
    const qsizetype at = found == messages.end() ? -1 : found - messages.begin();
    update([&](ChatBlocState &s) {
        for (qsizetype i = std::max<qsizetype>(at, 0); at >= 0 && i < s.messages.size(); ++i)
            s.messages[i].status = models::ChatMessageStatus::seen;
    });
    // The rows above are marked locally in either case. The server is told only when the mark
    // moves forward and the message is somebody else's.
    if (state().lastReadMessageId >= n || seen.message.author.id == state().localUser.id)
        co_return;
    const auto alive = m_alive;
    auto sending = sendRequest(request::MarkMessagesAsRead{n});
    const FailureOr<Unit> sent = co_await sending;
    if (sent && *alive && !isClosed())
        update([&](ChatBlocState &s) { s.lastReadMessageId = n; });
}

QCoro::Task<> ChatBloc::onSendImage(const event::SendImage &send)
{
    const QString path = send.imagePath;
    const QString text = send.textMessage ? *send.textMessage : QString();
    const auto alive = m_alive;
    auto reading = QtConcurrent::run([path] { return readPickedImage(path); });
    std::optional<PickedImage> picked = co_await reading;
    if (!*alive || isClosed())
        co_return;
    if (!picked) {
        qCWarning(lcKitChat) << "the picked image cannot be read";
        co_return;
    }
    // Taken before the bytes are moved into the upload, after which picked->bytes no longer tells
    // the length.
    const qsizetype bytes = picked->bytes.size();
    auto uploading = m_useCases.uploadImage(std::move(picked->bytes), state().roomId);
    const FailureOr<QString> url = co_await uploading;
    if (!*alive || isClosed())
        co_return;
    if (!url) {
        qCWarning(lcKitChat).noquote() << "image upload failed:" << toText(url.error());
        co_return;
    }
    models::MessageAttachmentEntity attachment;
    attachment.id = QDateTime::currentMSecsSinceEpoch();
    attachment.type = models::MessageAttachmentType::image;
    attachment.uri = *url;
    // Without a decoded size the width and height stay unset, and the image is still sent.
    if (picked->size.isValid()) {
        attachment.width = picked->size.width();
        attachment.height = picked->size.height();
    }
    // The file's name only: the folders it sits in are nobody else's business.
    attachment.name = QFileInfo(path).fileName();
    attachment.size = int(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
    // Image messages never go as replies.
    auto sending = sendRequest(request::SendMessage{
        .repliedMessageId = std::nullopt, .text = text, .attachments = {attachment}});
    co_await sending;
}

QCoro::Task<> ChatBloc::onDelete(const event::DeleteMessages &remove)
{
    // Ids that are no server ids are left out of the request. The rows themselves go later, when
    // the MessagesDeleted event arrives.
    QList<int> ids;
    for (const QString &id : remove.ids)
        if (const auto server = serverIdOf(id))
            ids.append(*server);
    const auto alive = m_alive;
    auto sending = sendRequest(request::DeleteMessages{ids});
    co_await sending;
    if (*alive && !isClosed())
        update([](ChatBlocState &s) { s.selectedMessageIds.clear(); });
}

void ChatBloc::onSelect(const event::SelectMessage &select)
{
    if (select.unselectAll) {
        update([](ChatBlocState &s) { s.selectedMessageIds.clear(); });
        return;
    }
    if (select.id.isEmpty())
        return;
    // Toggles: removeOne tells whether the id was there. With 5 and 7 selected, selecting 7 leaves
    // 5, and selecting 7 again appends it.
    update([&](ChatBlocState &s) {
        if (!s.selectedMessageIds.removeOne(select.id))
            s.selectedMessageIds.append(select.id);
    });
}

} // namespace kelvara::chat
