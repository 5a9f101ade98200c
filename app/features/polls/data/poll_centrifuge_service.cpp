/*
 * Keeps one real-time channel open for a room's polls, publishes requests on it and turns incoming
 * JSON into items of one event stream. createConnection must succeed before watchEvents or
 * publishPollRequest can. Both kinds of incoming data meet in takeNotification, which parses them
 * and adds them to the stream. The stream lives as long as the connection: a failed connection or
 * a disconnect closes it through forget, and the next connect makes a new one.
 */
#include "features/polls/data/poll_centrifuge_service.h"

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "base/values/json_form.h"
#include "platform/realtime/realtime_subscription.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

namespace kelvara::polls {

Q_LOGGING_CATEGORY(lcPollRealtime, "kelvara.polls.realtime")
// The echo of every frame, off unless the logging rules ask for it
// (QT_LOGGING_RULES="kelvara.polls.realtime.frames.debug=true"): a busy poll sends a thousand a
// second.
Q_LOGGING_CATEGORY(lcPollFrames, "kelvara.polls.realtime.frames", QtInfoMsg)

using namespace Qt::StringLiterals;

namespace {

// Malformed UTF-8 is an error, not replacement characters.
FailureOr<Json> jsonObjectOf(const QByteArray &data)
{
    // Checked before parsing, so bad bytes get their own failure text.
    if (!data.isValidUtf8())
        return failureOf(UnexpectedFailure{u"malformed UTF-8"_s});
    // Exceptions are turned off, so a syntax error gives a discarded value instead of a throw.
    // This checks syntax alone: a valid array such as [1] passes here and is turned away by
    // takeNotification.
    Json parsed = Json::parse(data.begin(), data.end(), nullptr, false);
    if (parsed.is_discarded())
        return failureOf(UnexpectedFailure{u"not a JSON object"_s});
    return parsed;
}

void logUnread(const Failure &failure, const QString &kind)
{
    qCDebug(lcPollRealtime).noquote() << u"[PollCentrifugeServiceImpl] Error parsing "_s + kind +
                                             u" event: "_s + failureText(failure) + u'\n';
}

} // namespace

QByteArray encodePollRequest(const models::PollRequestModel &request)
{
    return QByteArray::fromStdString(models::pollRequestToJson(request).dump());
}

PollCentrifugeServiceImpl::PollCentrifugeServiceImpl(PollConnectionOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_connection(new realtime::ChannelConnection(u"PollCentrifugeServiceImpl"_s, this))
{
}

PollCentrifugeServiceImpl::~PollCentrifugeServiceImpl() = default;

QCoro::Task<FailureOr<Unit>> PollCentrifugeServiceImpl::createConnection(QString connectionToken,
                                                                         QString roomId,
                                                                         QString subscriptionToken)
{
    // An open connection counts as success and the arguments are ignored: stream and room stay as
    // they were. To move to another room, disconnect first.
    if (m_connection->isOpen()) {
        qCDebug(lcPollRealtime) << "[PollCentrifugeServiceImpl] Already connected";
        co_return Unit{};
    }
    auto *stream = new PollEventStream;
    stream->setParent(this);
    // The stream and room are set before the connection opens, so that a message arriving during
    // the opening already has a place to go.
    m_stream = stream;
    m_roomId = roomId;

    // The getter is bound to this room, as the renewal passes no arguments. Without a channelToken
    // option it stays empty.
    realtime::TokenGetter renew;
    if (m_options.channelToken)
        renew = [getter = m_options.channelToken, roomId] { return getter(roomId); };
    auto opening = m_connection->open(
        realtime::clientSettingsOf(m_options, connectionToken), u"poll:"_s + roomId,
        realtime::subscriptionSettingsOf(m_options, subscriptionToken, std::move(renew)),
        {.serverPublication =
             [this](const QByteArray &data) { takePublication(data, u"global"_s); },
         .publicationValue = [this](const Json &data) { takeNotification(data, u"sub"_s); },
         .resumed =
             [this] {
                 // The stream may already have been let go, in which case the pointer is null and
                 // the note is dropped.
                 if (m_stream)
                     m_stream->add(PollChannelResumed{});
             },
         .failed = [this] { forget(); }});
    co_return co_await opening;
}

QCoro::Task<FailureOr<Unit>>
PollCentrifugeServiceImpl::publishPollRequest(models::PollRequestModel request)
{
    // Having no subscription is reported as a ConnectionFailure, while an error from publishing is
    // passed on unchanged.
    realtime::RealtimeSubscription *subscription = m_connection->subscription();
    if (!subscription) {
        qCDebug(lcPollRealtime) << "_subscription not created";
        qCDebug(lcPollRealtime) << "_subscription.publish error"
                                << "no subscription";
        co_return failureOf(ConnectionFailure{});
    }
    auto publishing = subscription->publish(encodePollRequest(request));
    const auto published = co_await publishing;
    if (!published) {
        qCDebug(lcPollRealtime).noquote()
            << "_subscription.publish error" << toText(published.error());
        co_return std::unexpected(published.error());
    }
    co_return Unit{};
}

FailureOr<PollEventStream *> PollCentrifugeServiceImpl::watchEvents()
{
    // The stream alone is not enough: it exists while the connection is still opening, and
    // watchEvents fails until that is done.
    if (!m_stream || !m_connection->isOpen()) {
        qCDebug(lcPollRealtime) << "[PollCentrifugeServiceImpl] watchEvents called before "
                                   "createConnection";
        return failureOf(ConnectionFailure{});
    }
    return m_stream.data();
}

// The close count rises before the first wait, so a PollDataSource::openPollConnection that is
// still fetching tokens sees the change and gives up.
QCoro::Task<> PollCentrifugeServiceImpl::disconnect()
{
    // Everything is let go first, so that nothing stays held whatever a later step meets.
    ++m_closes;
    forget();
    auto closing = m_connection->close();
    co_await closing;
}

void PollCentrifugeServiceImpl::forget()
{
    m_roomId.clear();
    if (m_stream) {
        // Closed first, then deleted from the event loop: forget can run inside a callback, where
        // deleting at once could pull the stream from under code still using it. Clearing the
        // pointer makes watchEvents fail from here on.
        m_stream->close();
        m_stream->deleteLater();
        m_stream = nullptr;
    }
}

// Raw bytes need parsing first; the channel's own values arrive parsed and go directly to
// takeNotification. The kind serves just the log lines.
void PollCentrifugeServiceImpl::takePublication(const QByteArray &data, const QString &kind)
{
    const auto object = jsonObjectOf(data);
    if (!object) {
        logUnread(object.error(), kind);
        return;
    }
    takeNotification(*object, kind);
}

void PollCentrifugeServiceImpl::takeNotification(const Json &data, const QString &kind)
{
    if (!data.is_object()) {
        logUnread(UnexpectedFailure{u"not a JSON object"_s}, kind);
        return;
    }
    // The text is built only when the category is enabled, so a busy poll doesn't pay for dumping
    // frames nobody logs.
    qCDebug(lcPollFrames).noquote() << QString::fromStdString(data.dump());
    auto notification = models::readPollNotification(data);
    if (!notification) {
        logUnread(notification.error(), kind);
        return;
    }
    // After forget there is no stream, and a late notification is dropped.
    if (m_stream)
        m_stream->add(std::move(*notification));
}

} // namespace kelvara::polls
