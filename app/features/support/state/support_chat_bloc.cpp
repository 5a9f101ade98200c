/*
 * Runs the support chat: events go to handlers, which copy state(), edit the copy and publish it.
 * Opening connects through the repository and then listens to the frame stream, whose frames
 * applyFrame folds into the state. A failed open or an ended stream starts a retry timer that adds
 * OpenChat again. m_connection ties this together: OpenChat, CloseConnection and close() raise it,
 * and work resumed after a wait compares its saved number to learn whether it is out of date.
 * Outgoing messages are shown as sending and marked as errors if the send fails.
 */
#include "features/support/state/support_chat_bloc.h"

#include "base/state/detach.h"
#include "base/time/delay_timer.h"
#include "base/time/wall_clock.h"
#include "base/values/overloaded.h"
#include "features/support/data/support_chat_remote_source.h"
#include "features/support/state/support_message_list.h"
#include "models/records/uuid.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorosignal.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

Q_LOGGING_CATEGORY(lcSupportBloc, "kelvara.support.holder")

namespace ev = models::support_chat_event;
namespace pl = models::support_payload;
using models::SupportChatConnectionStatus;
using models::SupportChatState;
using models::TicketStatus;
using Kind = models::SupportSocketMessageKind;

// Cuts the chain after one level: when C replies to B, which replied to A, C carries B without A.
models::OptionalBox<models::ChatMessage>
withoutNestedReply(const std::optional<models::ChatMessage> &message)
{
    if (!message)
        return std::nullopt;
    models::ChatMessage copy = *message;
    copy.repliedMessage = std::nullopt;
    return copy;
}

// Keeps the repository for as long as the socket takes to close.
QCoro::Task<> closeWith(std::shared_ptr<SupportChatRepository> repository)
{
    auto closing = repository->close();
    co_await closing;
}

// An empty value means "not given", as in the bare OpenChat of the retry timer, and keeps what is
// known.
QString orCurrent(const QString &given, const std::optional<QString> &current)
{
    return given.isEmpty() ? current.value_or(QString()) : given;
}

} // namespace

SupportChatBloc::SupportChatBloc(std::shared_ptr<SupportChatRepository> repository,
                                 PrepareImage prepare)
    : SupportChatBloc(std::move(repository), std::move(prepare), Pacing{})
{
}

// The repository must not be null: the use cases are bound to *m_repository here and keep a plain
// pointer to it, while the shared pointer held beside them keeps it alive.
SupportChatBloc::SupportChatBloc(std::shared_ptr<SupportChatRepository> repository,
                                 PrepareImage prepare, Pacing pacing)
    : StateHolder(SupportChatState{})
    , m_repository(std::move(repository))
    , m_useCases(*m_repository)
    , m_prepare(std::move(prepare))
    , m_pacing(pacing)
    , m_retry(std::make_unique<DelayTimer>())
    , m_nextRetry(pacing.firstRetry)
{
    m_retry->setSingleShot(true);
    QObject::connect(m_retry.get(), &DelayTimer::timeout, this, [this] { add(ev::OpenChat{}); });
    // A newer OpenChat supersedes one still waiting for its connection; the older run finds this
    // out through emit.isDone() or the attempt number.
    on<ev::OpenChat>(&SupportChatBloc::onOpenChat, HandlerPolicy::Restartable);
    on<ev::CloseConnection>(&SupportChatBloc::onCloseConnection);
    on<ev::GetFeatureFlags>(&SupportChatBloc::onGetFeatureFlags, HandlerPolicy::Restartable);
    on<ev::FetchHistory>(&SupportChatBloc::onFetchHistory);
    on<ev::SendTextMessage>(&SupportChatBloc::onSendTextMessage);
    on<ev::SendImageMessage>(&SupportChatBloc::onSendImageMessage);
    on<ev::HandlePreviewDataFetched>(&SupportChatBloc::onPreviewFetched);
    on<ev::UpdateMessageStatus>(&SupportChatBloc::onUpdateMessageStatus);
    on<ev::ConfirmHelp>(&SupportChatBloc::onConfirmHelp);
    on<ev::CloseChat>(&SupportChatBloc::onCloseChat);
    on<ev::SelectMessage>(&SupportChatBloc::onSelectMessage);
    on<ev::DeleteMessages>(&SupportChatBloc::onDeleteMessages);
}

SupportChatBloc::~SupportChatBloc()
{
    // Does nothing when the holder was already closed, thanks to the isClosed() test there.
    close();
}

void SupportChatBloc::close()
{
    if (isClosed())
        return;
    // Raised before the socket is closed, so the end of the stream is not taken for an outage that
    // needs a reconnect.
    ++m_connection;
    m_retry->stop();
    // Detached because close() cannot wait and this object may be gone before the socket is. The
    // task shares ownership of the repository and uses no member of the holder.
    detach(closeWith(m_repository), u"SupportChatBloc: closing the socket"_s);
    StateHolder::close();
}

// The rating is sent by the CloseChat handler, so it too waits until the thanks have been shown.
void SupportChatBloc::rateAfterThanks(int stars)
{
    DelayTimer::singleShot(m_pacing.thanksShown, this,
                           [this, stars] { add(ev::CloseChat{stars}); });
}

QCoro::Task<> SupportChatBloc::onOpenChat(const ev::OpenChat &event, Emitter emit)
{
    // An open asked for by hand must not be followed by the one the timer had planned.
    m_retry->stop();
    SupportChatState loading = state();
    loading.connectionStatus = SupportChatConnectionStatus::loading;
    emit(loading);
    models::ChatUser user = state().localUser;
    user.id = event.userId.isEmpty() ? user.id : event.userId;
    user.firstName = orCurrent(event.userName, user.firstName);
    user.imageUrl = orCurrent(event.userAvatarUrl, user.imageUrl);
    // From here on, frames and the end of an earlier stream are ignored, as their callbacks hold
    // an older number.
    const quint64 attempt = ++m_connection;
    // True on the first try, false on retries once a failure is noted, and true again after a
    // success or a CloseConnection.
    auto connecting = m_useCases.connect(!m_outageRecorded);
    FailureOr<SupportConnection> opened = co_await connecting;
    if (emit.isDone() || attempt != m_connection)
        co_return;
    // frames is a QPointer, so a successful open can still arrive with its stream already deleted.
    // Both cases leave the loading status in place while the timer runs.
    if (!opened || !opened->frames) {
        m_outageRecorded = true;
        SupportChatState waiting = state();
        waiting.localUser = user;
        emit(waiting);
        scheduleReconnect();
        co_return;
    }
    m_outageRecorded = false;
    m_nextRetry = m_pacing.firstRetry;
    // Read afresh: other handlers may have changed the state during the wait, and the copy made
    // before it would undo their work.
    SupportChatState connected = state();
    connected.connectionStatus = SupportChatConnectionStatus::connected;
    connected.localUser = user;
    connected.failure.reset();
    emit(connected);
    // Comes after the connected state is emitted, since the end callback in listen() reconnects
    // only from that status.
    listen(*opened->frames);
}

void SupportChatBloc::listen(SupportFrameStream &stream)
{
    // Copied into both callbacks, so a stream that outlives its connection number can neither
    // change the state nor start a retry.
    const quint64 connection = m_connection;
    stream.listen(
        this,
        [this, connection](const QString &text) {
            if (connection == m_connection)
                applyFrame(text);
        },
        [this, connection] {
            // An error end comes back as a clean one does; a closed chat does not.
            if (connection != m_connection ||
                state().connectionStatus != SupportChatConnectionStatus::connected)
                return;
            qCInfo(lcSupportBloc) << "Support socket ended: reconnecting";
            scheduleReconnect();
        });
}

// Uses the current delay, then doubles it for next time. With a first delay of 1 s and a longest
// of 30 s the waits are 1, 2, 4, 8, 16, 30 and 30 s. A successful open or CloseConnection goes
// back to the first.
void SupportChatBloc::scheduleReconnect()
{
    m_retry->setInterval(m_nextRetry);
    m_retry->start();
    m_nextRetry = std::min(m_nextRetry * 2, m_pacing.longestRetry);
}

QCoro::Task<> SupportChatBloc::onCloseConnection(const ev::CloseConnection & /*event*/)
{
    // Must precede the close: the stream ends while the status is still connected, and the changed
    // number is what keeps listen() from scheduling a reconnect.
    ++m_connection;
    m_retry->stop();
    m_nextRetry = m_pacing.firstRetry;
    m_outageRecorded = false;
    QPointer<SupportChatBloc> self(this);
    auto closing = m_useCases.close();
    co_await closing;
    if (!self)
        co_return;
    SupportChatState closed = state();
    closed.connectionStatus = SupportChatConnectionStatus::disconnected;
    closed.messages.clear();
    publish(std::move(closed));
}

// The timer lives in the coroutine's frame and the body uses no member.
QCoro::Task<> SupportChatBloc::delay(std::chrono::milliseconds duration)
{
    DelayTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(duration);
    timer.start();
    co_await qCoro(&timer, &DelayTimer::timeout);
}

QCoro::Task<> SupportChatBloc::onGetFeatureFlags(const ev::GetFeatureFlags & /*event*/,
                                                 Emitter emit)
{
    const quint64 connection = m_connection;
    // Success here means the request was accepted; the flags themselves come later as a frame for
    // applyFrame. The loop has no limit of tries and ends when this run is superseded or the
    // connection number changes.
    for (int attempt = 1; !m_useCases.getFeatureFlags(); ++attempt) {
        qCWarning(lcSupportBloc).noquote()
            << u"Feature flags fetch failed. Retrying... (attempt %1)"_s.arg(attempt);
        co_await delay(m_pacing.flagsRetry);
        if (emit.isDone() || connection != m_connection)
            co_return;
    }
}

void SupportChatBloc::onFetchHistory(const ev::FetchHistory & /*event*/)
{
    // The flag works as a lock against a second request for the same page. A MessagesList frame in
    // applyFrame releases it, or the failure branch below.
    if (state().loadingMoreMessages)
        return;
    SupportChatState loading = state();
    loading.loadingMoreMessages = true;
    publish(loading);
    const FailureOr<Unit> asked = m_useCases.getMessages(serverMessageCount(state().messages));
    SupportChatState next = state();
    if (asked) {
        next.failure.reset();
    } else {
        next.connectionStatus = SupportChatConnectionStatus::error;
        next.failure = asked.error();
        next.loadingMoreMessages = false; // a later fetch may ask again
    }
    publish(std::move(next));
}

// Makes a message in the sending status under an id created here, by which a failed send finds it
// again in the list.
models::ChatMessage SupportChatBloc::outgoing(models::ChatMessageContent content,
                                              const std::optional<models::ChatMessage> &replied)
{
    models::ChatMessage message;
    message.author = state().localUser;
    message.id = models::newUuidV4();
    message.createdAt = wallClockMsSinceEpoch();
    message.repliedMessage = withoutNestedReply(replied);
    message.status = models::ChatMessageStatus::sending;
    message.content = std::move(content);
    return message;
}

void SupportChatBloc::onSendTextMessage(const ev::SendTextMessage &event)
{
    models::ChatTextMessage text;
    text.text = event.message ? event.message->text : QString();
    const models::ChatMessage message = outgoing(std::move(text), event.repliedMessage);
    SupportChatState next = state();
    // The message is shown before it is sent. New messages go to the front of the list.
    next.messages.prepend(message);
    publish(std::move(next));
    if (!m_useCases.sendMessage(message)) {
        // Starts from state() again, because next was moved away and the list may have changed
        // during the send.
        SupportChatState failed = state();
        failed.messages =
            withStatusOf(failed.messages, message.id, models::ChatMessageStatus::error);
        publish(std::move(failed));
    }
}

// The event is taken by value since it must last through the waits. Pictures are prepared and
// uploaded one after another, and their messages appear together at the end. A picture that cannot
// be prepared ends the whole batch with a notice; a failed upload marks just its own message.
QCoro::Task<> SupportChatBloc::onSendImageMessage(ev::SendImageMessage event)
{
    QPointer<SupportChatBloc> self(this);
    QList<models::ChatMessage> made;
    for (qsizetype i = 0; i < event.paths.size(); ++i) {
        const QString path = event.paths[i];
        auto preparing = m_prepare(path);
        FailureOr<QByteArray> prepared = co_await preparing;
        if (!self || isClosed())
            co_return;
        if (!prepared) {
            qCWarning(lcSupportBloc).noquote()
                << "Picture refused:" << path << failureText(prepared.error());
            raise({SupportChatNotice::Kind::imageRefused});
            co_return;
        }
        // Taken before the bytes are moved into the upload.
        const qsizetype size = prepared->size();
        auto uploading = m_useCases.uploadImage(std::move(*prepared));
        FailureOr<QString> url = co_await uploading;
        if (!self || isClosed())
            co_return;
        models::ChatImageMessage image;
        image.name = QFileInfo(path).fileName();
        image.size = models::JsonNumberValue(Json(size));
        image.uri = url.value_or(QString());
        // The text goes with the last picture alone: of three paths, the one at index 2 carries
        // it.
        if (i + 1 == event.paths.size() && event.textMessage)
            image.text = *event.textMessage;
        models::ChatMessage message = outgoing(std::move(image), event.repliedMessage);
        if (!url) {
            // Kept with its text so the person sees what did not go.
            message.status = models::ChatMessageStatus::error;
            raise({SupportChatNotice::Kind::uploadFailed});
        }
        made.append(std::move(message));
    }
    SupportChatState next = state();
    // Prepending in reverse keeps the order of made: a, b, c end up as a, b, c ahead of the older
    // messages.
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        next.messages.prepend(*it);
    publish(std::move(next));
    // Messages whose upload failed have no address to send and stay in the list as errors. A send
    // that fails does not stop the ones after it.
    for (const models::ChatMessage &message : std::as_const(made)) {
        if (message.status == models::ChatMessageStatus::error)
            continue;
        if (!m_useCases.sendMessage(message)) {
            SupportChatState failed = state();
            failed.messages =
                withStatusOf(failed.messages, message.id, models::ChatMessageStatus::error);
            publish(std::move(failed));
        }
    }
}

void SupportChatBloc::onPreviewFetched(const ev::HandlePreviewDataFetched &event)
{
    const auto held = std::ranges::find_if(
        state().messages, [&](const models::ChatMessage &m) { return m.id == event.message.id; });
    // The message may have been deleted while its preview was being fetched; the preview is then
    // dropped.
    if (held == state().messages.end())
        return;
    const auto *text = std::get_if<models::ChatTextMessage>(&held->content);
    if (!text)
        return;
    // Copied from the held message, not from the event's, so a status that changed during the
    // fetch is kept.
    models::ChatMessage copy = *held;
    auto content = *text;
    content.previewData = event.previewData;
    copy.content = std::move(content);
    SupportChatState next = state();
    next.messages = withEcho(next.messages, copy);
    publish(std::move(next));
}

void SupportChatBloc::onUpdateMessageStatus(const ev::UpdateMessageStatus &event)
{
    SupportChatState next = state();
    // The messages are marked locally whatever the server call returns, as its result is
    // discarded.
    next.messages = seenFrom(next.messages, event.messageId);
    (void)m_useCases.changeMessageStatus(event.messageId);
    publish(std::move(next));
}

void SupportChatBloc::onConfirmHelp(const ev::ConfirmHelp &event)
{
    SupportChatState next = state();
    // The question was put in by applyFrame when the ticket became pendingClosed; either answer
    // removes it. Yes closes the ticket and asks for a rating, no opens it again without one.
    next.messages.removeIf(isConfirmHelpQuestion);
    const TicketStatus status = event.isSupportHelped ? TicketStatus::closed : TicketStatus::open;
    (void)m_useCases.changeTicketStatus(ticketIdOrEmpty(), status);
    next.status = status;
    next.rateSupportAgent = event.isSupportHelped;
    publish(std::move(next));
}

QCoro::Task<> SupportChatBloc::onCloseChat(ev::CloseChat event)
{
    (void)m_useCases.rateOperator(event.rating);
    SupportChatState next = state();
    next.status = TicketStatus::closed;
    next.rateSupportAgent = false;
    // Later requests then carry no ticket id, until an open notification brings a new one. The
    // messages stay in view.
    next.ticketId.reset();
    next.supportAgent.reset();
    publish(std::move(next));
    // Nothing is awaited here; this statement is what makes the function a coroutine and so lets
    // it return a Task.
    co_return;
}

void SupportChatBloc::onSelectMessage(const ev::SelectMessage &event)
{
    SupportChatState next = state();
    // Works as a toggle: removeOne returns true when the id was selected, and then nothing is
    // appended. unselectAll wins over an id given with it, and an empty id changes nothing.
    if (event.unselectAll)
        next.selectedMessageIds.clear();
    else if (!event.id.isEmpty() && !next.selectedMessageIds.removeOne(event.id))
        next.selectedMessageIds.append(event.id);
    publish(std::move(next));
}

void SupportChatBloc::onDeleteMessages(const ev::DeleteMessages &event)
{
    // The event names messages by their local ids while the server knows them by remote ones, so
    // they are translated first. The selection below is kept in local ids.
    QStringList remoteIds;
    for (const models::ChatMessage &message : state().messages)
        if (event.ids.contains(message.id))
            remoteIds.append(message.remoteId.value_or(QString()));
    (void)m_useCases.deleteMessages(ticketIdOrEmpty(), remoteIds);
    SupportChatState next = state();
    // Removed at once, without waiting for the server's MessagesDeleted frame.
    next.messages = withoutRemoteIds(next.messages, remoteIds);
    next.selectedMessageIds.removeIf([&](const QString &id) { return event.ids.contains(id); });
    publish(std::move(next));
}

QString SupportChatBloc::ticketIdOrEmpty() const
{
    return state().ticketId.value_or(QString());
}

// Each readable frame edits one copy of the state, which is published once at the end. The visitor
// must cover each payload type, or it does not compile.
void SupportChatBloc::applyFrame(const QString &text)
{
    const auto decoded = SupportChatRemoteSource::decodeFrame(text);
    if (!decoded)
        return;
    SupportChatState next = state();
    std::visit(overloaded{
                   [&](const pl::Message &received) {
                       // Both kinds carry a Message; the response concerns one sent from here, so
                       // it is matched with the held copy instead of being added as new.
                       if (decoded->kind == Kind::sendMessageResponse) {
                           next.messages = withEcho(next.messages, received.message);
                           return;
                       }
                       next.messages = withNewMessage(next.messages, received.message);
                       if (received.message.author.id != next.localUser.id)
                           next.supportAgent = received.message.author;
                       else
                           next.supportAgent.reset();
                   },
                   [&](const pl::MessagesList &page) {
                       next.messages = mergedPage(next.messages, page.list);
                       next.totalMessages = page.total;
                       // Lets onFetchHistory ask for the next page.
                       next.loadingMoreMessages = false;
                   },
                   [&](const pl::TicketStatusChanged &changed) { next.status = changed.status; },
                   [&](const pl::FeatureFlags &flags) {
                       // The frame holds the full set, so flags it does not name are removed.
                       next.featureFlagsMap.clear();
                       for (const models::SupportFeatureFlag &flag : flags.features)
                           next.featureFlagsMap.insert(flag.name, flag.meaning);
                   },
                   [&](const pl::MessageStatusChanged &changed) {
                       // changed.messageId is the server's id, hence the lookup by remote id.
                       next.messages =
                           withStatusOfRemote(next.messages, changed.messageId, changed.status);
                   },
                   [&](const pl::MessagesDeleted &deleted) {
                       next.messages = withoutRemoteIds(next.messages, deleted.messagesIds);
                   },
                   [&](const pl::TicketStatusNotification &notice) {
                       switch (notice.status) {
                       case TicketStatus::closed:
                       case TicketStatus::canceled:
                           next.status = notice.status;
                           break;
                       case TicketStatus::pendingClosed:
                           // The question is made locally and is not a server message;
                           // onConfirmHelp takes it out again.
                           next.messages.prepend(confirmHelpQuestion());
                           next.status = TicketStatus::pendingClosed;
                           break;
                       case TicketStatus::open:
                           next.status = TicketStatus::open;
                           // Kept for the requests that name the ticket, such as deletions, status
                           // changes and log uploads.
                           next.ticketId = notice.ticketId;
                           break;
                       }
                   },
                   [&](const pl::ErrorMessage &) {},
                   [&](const pl::None &) {
                       // The server asks for the log with a frame that has no payload. The upload
                       // outlasts this call, so it is detached and given its own copy of the
                       // ticket id.
                       if (decoded->kind == Kind::onLogSendNotification)
                           detach(uploadLog(ticketIdOrEmpty()),
                                  u"SupportChatBloc: the log upload"_s);
                   },
               },
               decoded->payload);
    publish(std::move(next));
}

// Uploads the file first, then reports its address through sendLog under a new id. Both steps use
// the ticket id passed in, even if the state's ticket changes during the upload. A failed upload
// is logged and nothing is reported.
QCoro::Task<> SupportChatBloc::uploadLog(QString ticketId)
{
    QPointer<SupportChatBloc> self(this);
    auto uploading = m_useCases.uploadLogFile(ticketId);
    FailureOr<UploadedLogFile> uploaded = co_await uploading;
    if (!self || isClosed())
        co_return;
    if (!uploaded) {
        qCWarning(lcSupportBloc).noquote() << "Log upload failed:" << failureText(uploaded.error());
        co_return;
    }
    (void)m_useCases.sendLog(models::newUuidV4(), ticketId, uploaded->url);
}

} // namespace kelvara::support
