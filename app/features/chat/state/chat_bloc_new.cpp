/*
 * Runs the full meeting chat: connecting, sending, editing, attachments, search, selection, muting
 * and read marks. onConnect reads the room's identity, opens the channel and listens to the stream
 * before it asks for the history. Stream items are gathered in m_received and folded through
 * reduce into one new state, so live events and answers to requests take the same path. Handlers
 * that use the object after a suspension first check m_alive and isClosed, or emit.isDone. The
 * message lists are kept in id order, which lookup, grouping and read marks rely on.
 */
#include "features/chat/state/chat_bloc_new.h"

#include "base/state/detach.h"
#include "base/state/failure_or_task.h"
#include "base/values/json_form.h"
#include "base/values/overloaded.h"
#include "models/records/participant_meta.h"
#include "models/records/permissions.h"
#include "platform/files/file_picker.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace {
Q_LOGGING_CATEGORY(lcChatBloc, "kelvara.chat.bloc")

namespace event = models::chat_bloc_event;
namespace effect = models::room_chat_effect;
namespace request = models::chat_request_entity;
using models::MessageEntity;
using models::MessageReadStatus;
using models::RoomChatState;

// Empty and unreadable metadata both give nullopt, so callers have a single case for a participant
// about whom nothing more is known.
std::optional<models::ParticipantMeta> participantMetaOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    auto model = readJsonText<models::ParticipantMetaModel>(bytes);
    if (!model)
        return std::nullopt;
    return models::toParticipantMeta(*model);
}

// Messages without an author share the empty id, so for grouping two of them in a row count as
// written by the same author.
QString authorIdOf(const MessageEntity &message)
{
    return message.author ? message.author->id : QString();
}

// Where a message of this id stands, or would stand: the lists are kept in id order.
qsizetype placeOfId(const models::MessageList &messages, int id)
{
    // New messages come last: the common case is decided without a search.
    if (messages.isEmpty() || messages.last().id < id)
        return messages.size();
    // With ids 3, 5, 9, id 6 gives 2, the place where it would be inserted, and id 9 gives 2, the
    // place where it stands. Id 12 has already left above with 3, the end of the list.
    return std::ranges::lower_bound(messages, id, {}, &MessageEntity::id) - messages.begin();
}

// Gives -1 for an id that is not there: placeOfId alone can't tell a match from an insertion
// point, so the id at that place is compared too. The list has to be in ascending id order.
qsizetype indexOfId(const models::MessageList &messages, int id)
{
    const qsizetype at = placeOfId(messages, id);
    return at < messages.size() && messages[at].id == id ? at : -1;
}

bool isLastInGroupAt(const models::MessageList &messages, qsizetype i)
{
    if (i == messages.size() - 1)
        return true;
    // Reading the next element is possible because the last index has returned above; i has to be
    // a valid position. A system message ends the group before it, whoever its author is.
    const MessageEntity &next = messages[i + 1];
    return next.isSystemMessage || authorIdOf(messages[i]) != authorIdOf(next);
}

// A message that can't be mapped is logged and left out, so the result may be shorter than the
// wire's list and its positions don't match the wire's.
QList<MessageEntity> mappedMessages(const QList<models::Message> &wire)
{
    QList<MessageEntity> messages;
    messages.reserve(wire.size());
    for (const models::Message &message : wire) {
        auto mapped = models::messageEntityFromWire(message);
        if (mapped)
            messages.append(std::move(*mapped));
        else
            qCDebug(lcChatBloc).noquote()
                << "[ChatBlocNew] message dropped:" << toText(mapped.error());
    }
    return messages;
}

// Goes by the extension alone, whatever its case, and doesn't open the file. The answer decides
// whether buildChatAttachment makes an image or a file, and through that which upload is used.
bool isImagePath(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == u"jpg"_s || extension == u"jpeg"_s || extension == u"png"_s;
}

// Called on a worker thread. A file that can't be opened gives nullopt, which differs from an
// empty file with its empty byte array.
std::optional<QByteArray> readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<int> sizeField(qint64 bytes)
{
    // A length beyond what the wire's field holds is still far too large to send.
    return int(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

// The extensions offered in the file picker. An image kind added here also has to be added to
// isImagePath, otherwise it is sent as an ordinary file.
QStringList chatAttachmentKinds()
{
    return {u"jpg"_s, u"jpeg"_s, u"png"_s, u"xlsx"_s, u"docx"_s, u"pptx"_s, u"pdf"_s};
}

PickChatFile pickChatFileWith(std::shared_ptr<platform::FilePicker> picker)
{
    // A lambda's captures live in the closure and not in the coroutine's frame. The picker is
    // therefore used before the first suspension; code after the await that needs it would depend
    // on the closure still being alive.
    return [picker = std::move(picker)]() -> QCoro::Task<std::optional<QString>> {
        auto picking = picker->pick(
            nullptr,
            {.kindName = u"Files"_s, .extensions = chatAttachmentKinds(), .allowMultiple = false});
        const std::optional<QStringList> paths = co_await std::move(picking);
        if (!paths || paths->isEmpty())
            co_return std::nullopt;
        co_return paths->first();
    };
}

// Describes a picked file without uploading it: the uri stays empty, which onSendMessage reads as
// still to be uploaded. The path is taken by value, so it survives the wait for the image size.
QCoro::Task<models::MessageAttachmentEntity> buildChatAttachment(QString path)
{
    models::MessageAttachmentEntity attachment;
    // A local id from the clock in milliseconds. onSendMessage uses it to tell whether the
    // attachment in the state is still the one it uploaded.
    attachment.id = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo info(path);
    const bool image = isImagePath(path);
    attachment.type =
        image ? models::MessageAttachmentType::image : models::MessageAttachmentType::file;
    if (image) {
        // Only the header is read: the size of a huge canvas costs nothing.
        auto reading = QtConcurrent::run([path] { return QImageReader(path).size(); });
        const QSize size = co_await reading;
        if (size.isValid()) {
            attachment.width = size.width();
            attachment.height = size.height();
        }
    }
    attachment.name = info.fileName();
    attachment.extension = info.suffix();
    attachment.size = sizeField(info.size());
    // Keeps the length as a 64-bit number. The field above is cut to what an int holds, so
    // setChatAttachment checks the limit against this one.
    attachment.file = std::make_shared<models::PickedFile>(models::PickedFile{path, info.size()});
    co_return attachment;
}

QString downloadFileName(const MessageEntity &message)
{
    const auto &attachment = message.attachment;
    QString name = attachment && attachment->name && !attachment->name->isEmpty()
                       ? *attachment->name
                       : u"file"_s;
    // Adds the extension only when the name doesn't end with it yet: "report" with pdf becomes
    // "report.pdf", while "REPORT.PDF" stays as it is.
    if (attachment && attachment->extension && !attachment->extension->isEmpty() &&
        !name.endsWith(u'.' + *attachment->extension, Qt::CaseInsensitive))
        name += u'.' + *attachment->extension;
    // Cuts folders after the extension was added, so a slash inside the extension is cut as well:
    // "docs/report.pdf" gives "report.pdf". Both kinds of slash count on any system. Without a
    // slash the index is -1 and the whole name stays.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    // What is left may be no file name at all, as after "docs/" without an extension or for "..",
    // and then the general name is used.
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        name = u"file"_s;
    return name;
}

// Takes a snapshot of the room as it is at the call. Without a room the fields stay empty; without
// a local participant just the two user fields do. Callers that need current rights have to read
// it again.
ChatRoomIdentity readChatRoom(const models::Handle<platform::media::MediaRoom> &room)
{
    ChatRoomIdentity identity;
    const platform::media::MediaRoom *media = room.get();
    if (!media)
        return identity;
    identity.roomId = media->name();
    identity.roomMeta = media->metadata();
    if (const auto local = media->localParticipant()) {
        identity.userId = local->identity;
        identity.participantMeta = local->metadata;
    }
    return identity;
}

models::AuthorEntity chatAuthorOf(const ChatRoomIdentity &room)
{
    models::AuthorEntity author;
    author.id = room.userId;
    if (const auto meta = participantMetaOf(room.participantMeta)) {
        author.displayName = meta->displayName;
        author.avatarUrl = meta->avatarUrl;
    }
    return author;
}

// Either of the two permissions is enough, or owning the room by the ownerId in its metadata.
// Metadata that is no JSON object gives an empty owner, which is refused below so that it can't
// match a user id that is empty too.
bool canMuteMembers(const ChatRoomIdentity &room)
{
    if (const auto meta = participantMetaOf(room.participantMeta))
        if (models::holdsModerateRoom(meta->permissions) ||
            models::holdsModifyPermissions(meta->permissions))
            return true;
    const QJsonObject roomMeta = QJsonDocument::fromJson(room.roomMeta.toUtf8()).object();
    const QString owner = roomMeta.value("ownerId"_L1).toString();
    return !owner.isEmpty() && owner == room.userId;
}

void regroupMessages(models::MessageList &messages, const QList<int> &positions)
{
    // Only a changed mark touches its element: the others stay shared with older states.
    const auto regroup = [&](qsizetype i) {
        const bool last = isLastInGroupAt(messages, i);
        if (std::as_const(messages)[i].isLastInGroup != last)
            messages.edit(i).isLastInGroup = last;
    };
    // An empty list of positions means the whole list and not nothing. Callers with no position to
    // renew have to skip the call.
    if (positions.isEmpty()) {
        for (qsizetype i = 0; i < messages.size(); ++i)
            regroup(i);
        return;
    }
    // Positions outside the list are skipped, so a caller may pass the row before the first one,
    // -1, without a check of its own.
    for (const int i : positions)
        if (i >= 0 && i < messages.size())
            regroup(i);
}

// The base class is built first and copies send and close from the parameter; only then is the
// parameter moved into m_useCases. Using the member in the base's arguments would read it before
// it exists.
ChatBlocNew::ChatBlocNew(ChatUseCases useCases, ReadRoom readRoom, QObject *parent)
    : ChatConnectionHolder(RoomChatState{}, u"ChatBlocNew"_s, useCases.send, useCases.close, parent)
    , m_useCases(std::move(useCases))
    , m_readRoom(std::move(readRoom))
{
    on<event::Connect>(&ChatBlocNew::onConnect);
    on<event::SendMessage>(&ChatBlocNew::onSendMessage);
    on<event::SetRepliedMessage>(&ChatBlocNew::onSetRepliedMessage);
    on<event::SetEditingMessage>(&ChatBlocNew::onSetEditingMessage);
    on<event::DeleteMessages>(&ChatBlocNew::onDeleteMessages);
    on<event::EnableSelectMode>(&ChatBlocNew::onEnableSelectMode);
    on<event::SelectMessage>(&ChatBlocNew::onSelectMessage);
    on<event::DisableSelectMode>(&ChatBlocNew::onDisableSelectMode);
    on<event::DeleteSelectedMessages>(&ChatBlocNew::onDeleteSelected);
    on<event::ToggleSearchMode>(&ChatBlocNew::onToggleSearchMode);
    on<event::SearchMessage>(&ChatBlocNew::onSearchMessage);
    on<event::ToggleMuteUser>(&ChatBlocNew::onToggleMute);
    on<event::MessageVisibilityChanged>(&ChatBlocNew::onVisibilityChanged, HandlerPolicy::Debounced,
                                        kReadMarkDelay);
    // A new pick takes over from one still running; the older handler sees this through
    // emit.isDone after its awaits.
    on<event::PickAttachment>(&ChatBlocNew::onPickAttachment, HandlerPolicy::Restartable);
    on<event::SetAttachment>(&ChatBlocNew::onSetAttachment);
    on<event::CancelFileUpload>(&ChatBlocNew::onCancelFileUpload);
    on<event::DownloadFile>(&ChatBlocNew::onDownloadFile);
}

QCoro::Task<> ChatBlocNew::onConnect(const event::Connect &connect)
{
    // One connection per holder; after a failure a new connect tries again.
    if (state().connectionStatus == models::ChatConnectionStatus::connecting ||
        state().connectionStatus == models::ChatConnectionStatus::connected)
        co_return;
    // Read out of the event before the first suspension, so the rest of the coroutine doesn't need
    // the event to be alive.
    const bool broadcast = connect.isBroadcastEnabled;
    m_mediaRoom = connect.room;
    m_room = m_readRoom(connect.room);
    const models::AuthorEntity localUser = chatAuthorOf(m_room);
    // The status turns to connecting before the await below, so a second Connect that arrives
    // meanwhile is stopped by the check above.
    update([&](RoomChatState &s) {
        s.roomId = m_room.roomId;
        s.connectionStatus = models::ChatConnectionStatus::connecting;
    });
    // This copy and closeLate belong to the coroutine, not to the bloc. Both are needed after the
    // wait, when the bloc may be gone and its members can't be read.
    const auto alive = m_alive;
    const CloseChatConnectionUseCase closeLate = m_useCases.close;
    auto opening = m_useCases.open(m_room.roomId, localUser.displayName);
    const FailureOr<Unit> opened = co_await opening;
    // The flag is tested first, since isClosed is a call on an object that may no longer exist.
    if (!*alive || isClosed()) {
        if (opened) // closed while opening: what it opened is closed now
            detach(closeLate(), u"ChatBlocNew: closing a late connection"_s);
        co_return;
    }
    if (!opened) {
        update([](RoomChatState &s) { s.connectionStatus = models::ChatConnectionStatus::failed; });
        raise(effect::ShowFailure{opened.error()});
        co_return;
    }
    m_connection.markOpened();
    update([&](RoomChatState &s) {
        s.connectionStatus = models::ChatConnectionStatus::connected;
        s.localUser = localUser;
        s.chatType =
            broadcast ? models::RoomChatType::broadcastChat : models::RoomChatType::roomChat;
    });
    // The stream is listened to before the requests go out, because the history and the muted
    // users come back as items of this stream and not as results of sendRequest.
    const FailureOr<ChatEventStream *> stream = m_useCases.watch();
    if (stream)
        listen(**stream);
    auto history = sendRequest(request::GetMessagesList{});
    if (broadcast) {
        // Asked for in broadcast chats only. Both requests are made before the first await, so the
        // list of muted users doesn't wait for the history's request to finish.
        auto muted = sendRequest(request::GetMutedUsers{});
        co_await history;
        co_await muted;
    } else {
        co_await history;
    }
}

void ChatBlocNew::listen(ChatEventStream &stream)
{
    // The base class ends the stream in its destructor, once this part is gone: the handlers
    // then touch nothing.
    const auto alive = m_alive;
    stream.listen(
        this,
        [this, alive](const ChatStreamItem &item) {
            if (*alive)
                receive(item);
        },
        [this, alive] {
            if (!*alive)
                return;
            // Items still waiting for the timer are applied first, so they are not left behind the
            // disconnected status. The timer then finds nothing and returns.
            flushReceived();
            update([](RoomChatState &s) {
                s.connectionStatus = models::ChatConnectionStatus::disconnected;
            });
        });
}

void ChatBlocNew::receive(const ChatStreamItem &item)
{
    // What arrives in one turn of the event loop (a busy channel) is folded into one state: the
    // list is copied once for all of it, not once a message.
    m_received.push_back(item);
    // The first item of a batch starts the timer and the others just join: three items before the
    // event loop runs again give one flush and one published state.
    if (m_received.size() == 1)
        QTimer::singleShot(0, this, &ChatBlocNew::flushReceived);
}

void ChatBlocNew::flushReceived()
{
    // Emptied before anything else, so an item that comes in from here on is the first of a new
    // batch and starts its own timer. If the bloc is closed, the batch is dropped.
    std::vector<ChatStreamItem> received = std::exchange(m_received, {});
    if (received.empty() || isClosed())
        return;
    // Folded into the state as it is now: a handler that ran meanwhile keeps its change.
    RoomChatState s = state();
    for (const ChatStreamItem &item : received)
        reduce(s, item);
    publish(std::move(s));
}

// Applies one item to the state passed in and publishes nothing, which is left to flushReceived.
// Two effects go beyond that state: deletions also shorten m_selectionOrder, and a resumed channel
// starts a new history request.
void ChatBlocNew::reduce(RoomChatState &s, const ChatStreamItem &item)
{
    namespace ce = models::chat_event;
    namespace cr = models::chat_response;
    const auto onEvent = overloaded{
        [&](const ce::MessageCreated &created) {
            auto mapped = models::messageEntityFromWire(created.message);
            if (!mapped)
                return;
            // The server may deliver a message twice (a resumed channel): it is one row.
            const qsizetype at = placeOfId(s.messages, mapped->id);
            if (at < s.messages.size() && std::as_const(s.messages)[at].id == mapped->id)
                s.messages.replace(at, std::move(*mapped));
            else
                s.messages.insert(at, std::move(*mapped));
            // Only it and the one before it can change group.
            regroupMessages(s.messages, {int(at) - 1, int(at)});
        },
        [&](const ce::MessageUpdated &updated) {
            auto mapped = models::messageEntityFromWire(updated.message);
            if (!mapped)
                return;
            // Unlike a created message, an update for an id that is not in the list adds no row.
            const qsizetype at = indexOfId(s.messages, mapped->id);
            if (at < 0)
                return;
            s.messages.replace(at, std::move(*mapped));
            // The new entity doesn't take over the old row's group mark, so it is worked out
            // again. The row before is not looked at, which relies on an update leaving the author
            // as it was.
            regroupMessages(s.messages, {int(at)});
        },
        [&](const ce::MessagesDeleted &deleted) {
            QSet<int> ids;
            for (const models::DeletedMessage &gone : deleted.deletedMessages)
                ids.insert(gone.id);
            // The message before each removed one, where it stands once they are gone.
            QList<int> positions;
            int removed = 0;
            // Works out positions in the shortened list before anything is removed. Deleting 11
            // and 12 from 10, 11, 12, 13: at k = 1 nothing is removed yet, giving position 0; at k
            // = 2 one is, giving 0 again. Afterwards row 0 is 10, the row whose neighbour changed.
            for (qsizetype k = 0; k < s.messages.size(); ++k) {
                if (!ids.contains(std::as_const(s.messages)[k].id))
                    continue;
                if (k - removed >= 1)
                    positions.append(int(k - removed - 1));
                ++removed;
            }
            s.messages.removeIf([&](const MessageEntity &m) { return ids.contains(m.id); });
            s.searchResultMessages.removeIf(
                [&](const MessageEntity &m) { return ids.contains(m.id); });
            // Happens when nothing was removed or only rows at the very start, where no row before
            // them is left to change. The check is needed, as an empty list would renew the marks
            // of the whole chat.
            if (!positions.isEmpty())
                regroupMessages(s.messages, positions);
            // A gone message can no longer be answered, edited or deleted again.
            if (s.repliedMessage && ids.contains(s.repliedMessage->id))
                s.repliedMessage.reset();
            if (s.editingMessage && ids.contains(s.editingMessage->id)) {
                // Both go together: the original serves only for comparison with the message being
                // edited.
                s.editingMessage.reset();
                s.originalEditingMessage.reset();
            }
            for (const int id : ids)
                s.selectedMessageIds.remove(id);
            // Kept in step with selectedMessageIds, otherwise onDeleteSelected would ask for a
            // message that is already gone.
            m_selectionOrder.removeIf([&](int id) { return ids.contains(id); });
        },
        [&](const ce::ChatMemberMuted &muted) {
            const QString user = muted.payload.userId.toString();
            if (muted.payload.mute)
                s.mutedUsersIds.insert(user);
            else
                s.mutedUsersIds.remove(user);
        },
        [](const ce::UnSupported &) {},
    };
    const auto onResponse = overloaded{
        [&](const cr::GetMessagesList &list) {
            QList<MessageEntity> read = mappedMessages(list.payload.messages);
            const int lastRead = list.payload.lastReadMessageID;
            // Done before the merge, so it applies to the rows just read. With a last read id of
            // 20, messages up to and including 20 become seen.
            for (MessageEntity &m : read)
                if (m.id <= lastRead)
                    m.status = MessageReadStatus::seen;
            // What was kept stays and what was missed comes in, each id once: after a gap, and
            // on the first answer too, which may have been read before messages heard live.
            if (!s.messages.isEmpty()) {
                QList<MessageEntity> merged = s.messages.toList();
                // Maps an id to its row in merged. Rows are replaced or appended below but not
                // removed, so the stored positions stay right throughout.
                QHash<int, qsizetype> rows;
                for (qsizetype k = 0; k < merged.size(); ++k)
                    rows.insert(merged[k].id, k);
                // The server's copy replaces a kept one. With 4, 5, 8 kept and 5, 6 read, 5 is
                // replaced in place and 6 is appended, giving 4, 5, 8, 6; the sort below makes it
                // 4, 5, 6, 8.
                for (MessageEntity &m : read) {
                    const auto found = rows.constFind(m.id);
                    if (found != rows.cend()) {
                        merged[*found] = std::move(m);
                    } else {
                        rows.insert(m.id, merged.size());
                        merged.append(std::move(m));
                    }
                }
                read = std::move(merged);
            }
            // Restores the ascending order that placeOfId searches by; without it later inserts
            // and lookups would go to wrong rows.
            std::ranges::stable_sort(read, {}, &MessageEntity::id);
            s.messages = read;
            regroupMessages(s.messages);
            s.lastReadMessageId = lastRead;
        },
        [&](const cr::GetMutedChatUsers &muted) {
            // The answer is the complete list, so it replaces what was known, while
            // ChatMemberMuted changes one user at a time. Users without an id are skipped.
            s.mutedUsersIds.clear();
            for (const models::Author &user : muted.payload.users)
                if (user.id)
                    s.mutedUsersIds.insert(user.id->toString());
        },
        [](const cr::UnSupported &) {},
    };
    std::visit(overloaded{
                   [&](const models::ChatMessageEvent &e) { std::visit(onEvent, e); },
                   [&](const models::ChatMessageResponse &r) { std::visit(onResponse, r); },
                   [&](const ChatChannelResumed &) {
                       // The answer comes back later as a GetMessagesList item and is merged
                       // above, which fills in what was missed. It is detached because reduce is
                       // no coroutine and can't wait for it.
                       detach(sendRequest(request::GetMessagesList{}),
                              u"ChatBlocNew: reading the history again"_s);
                   },
               },
               item);
}

// Sends a new message or, while one is being edited, hands over to finishEdit. The input, the
// reply and the attachment are cleared only after the request succeeded, so a failed send can be
// repeated.
QCoro::Task<> ChatBlocNew::onSendMessage(const event::SendMessage &send)
{
    // Set by setChatAttachment for a file over the limit. It blocks sending until another
    // attachment is set or the present one is removed, both of which write the failure anew.
    if (state().failure && state().failure->is<FileTooLargeFailure>())
        co_return;
    // Trimmed before it is cut, so blanks at the start don't use up the allowed length.
    const QString text = send.text.trimmed().left(kMaxMessageLength);
    if (state().editingMessage) {
        MessageEntity edited = *state().editingMessage;
        edited.text = text;
        auto finishing = finishEdit(std::move(edited));
        co_await finishing;
        co_return;
    }
    // An attachment carries a message of its own, without a text.
    if (text.isEmpty() && !state().attachment)
        co_return;
    // Read before the upload: a reply chosen while the file is on its way doesn't end up on this
    // message.
    const std::optional<int> replyTo =
        state().repliedMessage ? std::optional<int>(state().repliedMessage->id) : std::nullopt;
    const auto alive = m_alive;
    QList<models::MessageAttachmentEntity> attachments;
    if (const std::optional<models::MessageAttachmentEntity> picked = state().attachment) {
        // Uploaded before a refused publish: it is not uploaded again.
        if (!picked->uri.isEmpty()) {
            attachments.append(*picked);
        } else {
            auto uploading = uploadAttachment(*picked);
            const FailureOr<models::MessageAttachmentEntity> uploaded = co_await uploading;
            if (!*alive || isClosed() || !uploaded)
                co_return; // the text, the reply and the attachment stay
            attachments.append(*uploaded);
        }
    }
    auto sending = sendRequest(request::SendMessage{replyTo, text, attachments});
    const FailureOr<Unit> sent = co_await sending;
    if (!*alive || isClosed())
        co_return;
    if (!sent) {
        // Nothing went out: the text, the reply and the uploaded attachment stay for another try.
        if (!attachments.isEmpty())
            update([&](RoomChatState &s) {
                // Another file may have been picked while the request ran. The uploaded version,
                // which now has its uri, is put back only over the attachment it came from.
                if (s.attachment && s.attachment->id == attachments.first().id)
                    s.attachment = attachments.first();
            });
        raise(effect::ShowFailure{sent.error()});
        co_return;
    }
    raise(effect::ResetTextField{});
    raise(effect::RequestInputFocus{});
    update([](RoomChatState &s) {
        s.repliedMessage.reset();
        s.attachment.reset();
    });
}

// Saves the edited message, or just leaves editing when nothing changed or when neither text nor
// attachment is left; those two cases send no request. A failed upload or request returns early
// and editing goes on.
QCoro::Task<> ChatBlocNew::finishEdit(MessageEntity edited)
{
    // Compares whole entities, so a changed attachment counts as an edit even when the text is the
    // same.
    const bool unchanged = state().originalEditingMessage == edited;
    const bool emptied = edited.text.isEmpty() && !edited.attachment;
    if (!unchanged && !emptied) {
        const auto alive = m_alive;
        QList<models::MessageAttachmentEntity> attachments;
        // A local file marks an attachment picked during this edit, which has to be uploaded
        // first. One without a file came with the message and is passed on as it is.
        if (edited.attachment && !edited.attachment->file) {
            attachments.append(*edited.attachment);
        } else if (edited.attachment) {
            auto uploading = uploadAttachment(*edited.attachment);
            const FailureOr<models::MessageAttachmentEntity> uploaded = co_await uploading;
            if (!*alive || isClosed() || !uploaded)
                co_return; // editing stays on
            attachments.append(*uploaded);
        }
        // Those the panel does not show go back as they came.
        attachments.append(edited.laterAttachments);
        // The message's existing reply is sent along with the edit, so the request carries the
        // same reference as before.
        const std::optional<int> replyTo =
            edited.repliedMessage ? std::optional<int>(edited.repliedMessage->id) : std::nullopt;
        auto sending =
            sendRequest(request::UpdateMessage{edited.id, replyTo, edited.text, attachments});
        const FailureOr<Unit> sent = co_await sending;
        if (!*alive || isClosed())
            co_return;
        if (!sent) {
            raise(effect::ShowFailure{sent.error()});
            co_return;
        }
    }
    update([](RoomChatState &s) { s.editingMessage.reset(); });
    raise(effect::ResetTextField{});
    raise(effect::RequestInputFocus{});
}

QCoro::Task<> ChatBlocNew::onPickAttachment(const event::PickAttachment &, Emit emit)
{
    // The picker is optional: without one the event does nothing.
    if (!m_useCases.pick)
        co_return;
    auto picking = m_useCases.pick();
    const std::optional<QString> path = co_await picking;
    // Looked at after each wait, since a later pick may have taken over while the dialog was open
    // or while the image size was being read.
    if (emit.isDone() || !path)
        co_return;
    auto building = buildChatAttachment(*path);
    models::MessageAttachmentEntity attachment = co_await building;
    if (emit.isDone())
        co_return; // a later pick overtook this one
    setChatAttachment(std::move(attachment));
    emit.raise(effect::RequestInputFocus{});
}

void ChatBlocNew::onSetAttachment(const event::SetAttachment &)
{
    // Removing the attachment goes through the same method, which also clears a failure left by a
    // file that was too large.
    setChatAttachment(std::nullopt);
}

void ChatBlocNew::setChatAttachment(std::optional<models::MessageAttachmentEntity> attachment)
{
    std::optional<Failure> failure;
    // Only a picked file is measured; an attachment already on the server has none. A file of
    // exactly the limit is still accepted.
    if (attachment && attachment->file && attachment->file->size > kMaxAttachmentBytes)
        failure = Failure(FileTooLargeFailure{});
    update([&](RoomChatState &s) {
        // While a message is being edited the attachment belongs to that message and the
        // composer's own one is dropped. Otherwise it waits in the state for the next send.
        if (s.editingMessage) {
            s.editingMessage->attachment = attachment;
            s.attachment.reset();
        } else {
            s.attachment = attachment;
        }
        // Written in both cases, so an accepted attachment also lifts the failure of the one
        // before it.
        s.failure = failure;
    });
}

void ChatBlocNew::onCancelFileUpload(const event::CancelFileUpload &)
{
    // The flag is set only while an upload is running. It also covers the time in which the image
    // is still being read, when there may be no transfer yet that could be cancelled.
    if (std::holds_alternative<RequestLoading>(state().uploadAttachmentStatus))
        m_uploadCancelled = true;
    (void)m_useCases.cancelUpload();
}

// Uploads the local file and returns the attachment with its uri filled in, and shows the progress
// in uploadAttachmentStatus. On failure the status already holds the reason, so callers just
// return.
QCoro::Task<FailureOr<models::MessageAttachmentEntity>>
ChatBlocNew::uploadAttachment(models::MessageAttachmentEntity attachment)
{
    if (!attachment.file)
        co_return failureOf(UnknownFailure{});
    const auto alive = m_alive;
    const QString path = attachment.file->path;
    const QString roomId = state().roomId;
    // Cleared at the start, so a cancel meant for an earlier upload doesn't stop this one.
    m_uploadCancelled = false;
    update([](RoomChatState &s) { s.uploadAttachmentStatus = RequestLoading{}; });
    // The result when no upload is started, as when the image can't be read or was cancelled
    // during the reading.
    FailureOr<QString> uploaded = failureOf(UploadFileFailure{});
    // Images are read on a worker thread and uploaded as bytes; other files are handed over by
    // path, so nothing is loaded here.
    if (attachment.type == models::MessageAttachmentType::image) {
        auto reading = QtConcurrent::run([path] { return readFileBytes(path); });
        const std::optional<QByteArray> bytes = co_await reading;
        if (!*alive || isClosed())
            co_return failureOf(UnknownFailure{});
        if (bytes && !m_uploadCancelled) {
            auto uploading = m_useCases.uploadImage(*bytes, roomId);
            uploaded = co_await uploading;
        }
    } else {
        auto uploading = m_useCases.uploadFile(path, roomId);
        uploaded = co_await uploading;
    }
    if (!*alive || isClosed())
        co_return failureOf(UnknownFailure{});
    if (!uploaded) {
        // A cancel the person asked for is no failure to tell of.
        const Failure failure = std::exchange(m_uploadCancelled, false)
                                    ? Failure(CancelledFailure{})
                                    : uploaded.error();
        update([&](RoomChatState &s) { s.uploadAttachmentStatus = RequestFailure{failure}; });
        co_return failureOf(failure);
    }
    m_uploadCancelled = false;
    update([](RoomChatState &s) { s.uploadAttachmentStatus = RequestSuccess{}; });
    attachment.uri = *uploaded;
    co_return attachment;
}

void ChatBlocNew::replaceMessage(const MessageEntity &message)
{
    // The message may stand in the full list, in the search results or in both. The binary search
    // works on the results too, because they are taken from the full list in its order.
    update([&](RoomChatState &s) {
        for (models::MessageList *list : {&s.messages, &s.searchResultMessages}) {
            const qsizetype at = indexOfId(*list, message.id);
            if (at >= 0)
                list->replace(at, message);
        }
    });
}

QCoro::Task<> ChatBlocNew::onDownloadFile(const event::DownloadFile &download)
{
    // A copy that lives in the coroutine: it is changed and put back twice, before and after the
    // download.
    MessageEntity message = download.message;
    const QString name = downloadFileName(message);
    const QString uri = message.attachment ? message.attachment->uri : QString();
    if (message.attachment)
        message.attachment->downloadStatus = models::AttachmentDownloadStatus::loading;
    replaceMessage(message);
    const auto alive = m_alive;
    auto downloading = m_useCases.download(QUrl(uri), name);
    const FailureOr<Unit> downloaded = co_await downloading;
    if (!*alive || isClosed())
        co_return;
    // Back to initial after success and failure alike, so the row stops showing a running download
    // and can be tried again.
    if (message.attachment)
        message.attachment->downloadStatus = models::AttachmentDownloadStatus::initial;
    replaceMessage(message);
    if (!downloaded)
        raise(effect::ShowFailure{downloaded.error()});
}

void ChatBlocNew::onSetRepliedMessage(const event::SetRepliedMessage &reply)
{
    if (reply.message)
        raise(effect::RequestInputFocus{});
    // Replying and editing exclude each other: setting or clearing a reply ends editing, and
    // onSetEditingMessage does the reverse.
    update([&](RoomChatState &s) {
        s.repliedMessage = reply.message;
        s.editingMessage.reset();
    });
}

void ChatBlocNew::onSetEditingMessage(const event::SetEditingMessage &edit)
{
    update([&](RoomChatState &s) {
        s.editingMessage = edit.message;
        // The untouched copy that finishEdit compares with. setChatAttachment changes
        // editingMessage but leaves this one alone.
        s.originalEditingMessage = edit.message;
        s.repliedMessage.reset();
    });
    if (!edit.message) {
        raise(effect::ResetTextField{});
    } else if (!edit.message->text.isEmpty()) {
        raise(effect::SetInputText{edit.message->text});
        raise(effect::RequestInputFocus{});
    }
}

// Sends the request only. The rows and what refers to them go when the MessagesDeleted event comes
// back through reduce.
QCoro::Task<> ChatBlocNew::onDeleteMessages(const event::DeleteMessages &remove)
{
    auto sending = sendRequest(request::DeleteMessages{remove.ids});
    co_await sending;
}

void ChatBlocNew::onEnableSelectMode(const event::EnableSelectMode &enable)
{
    // The state's set has no order, so the order of selection is kept beside it. The two have to
    // hold the same ids, and so the selection handlers change both.
    m_selectionOrder = {enable.message.id};
    update([&](RoomChatState &s) {
        s.selectedMessageIds = {enable.message.id};
        s.isSelectModeEnabled = true;
    });
}

void ChatBlocNew::onSelectMessage(const event::SelectMessage &select)
{
    const int id = select.message.id;
    update([&](RoomChatState &s) {
        // remove tells whether the id was selected, so one lookup decides between taking it out
        // and adding it.
        if (s.selectedMessageIds.remove(id)) {
            m_selectionOrder.removeAll(id);
        } else {
            s.selectedMessageIds.insert(id);
            m_selectionOrder.append(id);
        }
    });
}

void ChatBlocNew::onDisableSelectMode(const event::DisableSelectMode &)
{
    m_selectionOrder.clear();
    update([](RoomChatState &s) {
        s.selectedMessageIds.clear();
        s.isSelectModeEnabled = false;
    });
}

QCoro::Task<> ChatBlocNew::onDeleteSelected(const event::DeleteSelectedMessages &)
{
    // Taken and emptied before the request, so the mode ends at once and the ids go out in the
    // order they were selected: choosing 9 and then 4 sends 9, 4.
    const QList<int> ids = std::exchange(m_selectionOrder, {});
    update([](RoomChatState &s) {
        s.selectedMessageIds.clear();
        s.isSelectModeEnabled = false;
    });
    auto sending = sendRequest(request::DeleteMessages{ids});
    co_await sending;
}

void ChatBlocNew::onToggleSearchMode(const event::ToggleSearchMode &)
{
    update([](RoomChatState &s) {
        s.isSearchEnabled = !s.isSearchEnabled;
        // Search starts with the full list, before a query has been typed.
        s.searchResultMessages = s.messages;
    });
}

void ChatBlocNew::onSearchMessage(const event::SearchMessage &search)
{
    const QString query = search.query.trimmed();
    update([&](RoomChatState &s) {
        s.searchResultMessages.clear();
        // Searches the messages in memory and asks the server nothing. A blank query matches all
        // of them, as an empty text is contained in any other. Going through the list in order
        // keeps the results sorted by id.
        for (const MessageEntity &m : s.messages)
            if (m.text.contains(query, Qt::CaseInsensitive))
                s.searchResultMessages.append(m);
        // Stored as typed, while the comparison above uses the trimmed text.
        s.searchQuery = search.query;
    });
}

QCoro::Task<> ChatBlocNew::onToggleMute(const event::ToggleMuteUser &mute)
{
    // Rights change during the meeting (a moderator made or unmade): as they are now.
    if (!canMuteMembers(m_readRoom(m_mediaRoom)))
        co_return;
    // Only asks for the change: mutedUsersIds is updated when the ChatMemberMuted event arrives.
    auto sending = sendRequest(request::MuteChatUser{mute.author.id, mute.mute});
    co_await sending;
}

QCoro::Task<> ChatBlocNew::onVisibilityChanged(const event::MessageVisibilityChanged &visible)
{
    const int id = visible.message.id;
    const qsizetype at = indexOfId(state().messages, id);
    if (at < 0)
        co_return;
    // Marks this message and the ones before it, which in ascending id order are the older ones.
    // Rows already seen are passed over, so they are not edited for nothing.
    update([&](RoomChatState &s) {
        for (qsizetype i = 0; i <= at; ++i)
            if (std::as_const(s.messages)[i].status != MessageReadStatus::seen)
                s.messages.edit(i).status = MessageReadStatus::seen;
    });
    // With a last read id of 40, seeing message 38 changes nothing on the server, while 45 from
    // somebody else sends a new mark. The user's own messages don't move it.
    if (state().lastReadMessageId >= id || authorIdOf(visible.message) == state().localUser.id)
        co_return;
    const auto alive = m_alive;
    auto sending = sendRequest(request::MarkMessagesAsRead{id});
    // The mark moves only after the request succeeded. Taking the larger value keeps it from going
    // back: if 50 was confirmed while the request for 45 ran, it stays at 50.
    const FailureOr<Unit> sent = co_await sending;
    if (sent && *alive && !isClosed())
        update([&](RoomChatState &s) { s.lastReadMessageId = std::max(s.lastReadMessageId, id); });
}

} // namespace kelvara::chat
