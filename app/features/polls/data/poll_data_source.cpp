/*
 * Joins the poll service's request calls with the real-time service, so the repository has one
 * place to ask. openPollConnection is the main path: it fetches two tokens, connects with them and
 * hands back the running poll that came with the subscription token. The other methods make a
 * single call and turn its error into a Failure. The calls object is owned, while the real-time
 * service is a reference and must outlive this object.
 */
#include "features/polls/data/poll_data_source.h"

#include "base/state/failure_or_task.h"
#include "features/polls/data/poll_centrifuge_service.h"

#include <QLoggingCategory>

namespace kelvara::polls {

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcPollSource, "kelvara.polls.source")

// A mapped failure as it is; anything else as a failure that keeps what happened.
Failure failureOfCall(const protocol::CallError &error)
{
    // For an error that isn't a Failure, the description becomes the text of an UnexpectedFailure,
    // so the log still tells what went wrong.
    return error.isFailure() ? error.failure : Failure(UnexpectedFailure{describe(error)});
}
} // namespace

PollDataSource::PollDataSource(std::unique_ptr<protocol::PollCalls> calls,
                               PollCentrifugeServiceImpl &service)
    : m_calls(std::move(calls))
    , m_service(service)
{
}

QCoro::Task<std::optional<PollCredentials>> PollDataSource::fetchPollCredentials(QString roomId)
{
    // Both are under way before either is awaited.
    auto token = m_calls->getConnectionToken();
    // A QCoro task starts running when it is created, so the two requests overlap: replies after
    // 200 ms and 300 ms take about 300 ms together, not 500.
    auto subscription = m_calls->getSubscriptionToken(std::move(roomId));
    const auto tokenReply = co_await token;
    const auto subscriptionReply = co_await subscription;
    // Both replies are in by now. If both failed, the connection token's error is the one logged.
    if (!tokenReply || !subscriptionReply) {
        const protocol::CallError &error =
            !tokenReply ? tokenReply.error() : subscriptionReply.error();
        qCDebug(lcPollSource).noquote() << "[PollDataSource] no credentials:" << describe(error);
        co_return std::nullopt;
    }
    co_return PollCredentials{*tokenReply, *subscriptionReply};
}

QCoro::Task<FailureOr<std::optional<models::PollWithSettingsModel>>>
PollDataSource::openPollConnection(QString roomId)
{
    // The count is taken before the first wait and compared after it. If it was 4 and a disconnect
    // ran meanwhile, it is now 5 and no connection is opened.
    const quint64 closes = m_service.closes();
    auto fetching = fetchPollCredentials(roomId);
    const std::optional<PollCredentials> credentials = co_await fetching;
    if (!credentials)
        co_return failureOf(UnexpectedFailure{u"the poll credentials are missing"_s});
    // The meeting closed the polls while the tokens came: nothing may stay open after it.
    if (m_service.closes() != closes)
        co_return failureOf(UnexpectedFailure{u"the poll connection was closed meanwhile"_s});
    auto connecting = m_service.createConnection(credentials->connectionToken, roomId,
                                                 credentials->subscription.subscriptionToken);
    const FailureOr<Unit> connected = co_await connecting;
    if (!connected)
        co_return failureOf(connected.error());
    // Refers into the credentials held by this coroutine, so it stays valid across the waits
    // below.
    const protocol::PollSubscriptionReply &reply = credentials->subscription;
    // No running poll is a success with an empty optional. The connection stays open, so the
    // channel's later notifications still reach the stream.
    if (!reply.hasPoll || !reply.isActive)
        co_return std::optional<models::PollWithSettingsModel>();
    // The server reports an active poll but its content could not be read, so the whole opening
    // counts as failed and the connection is closed again.
    if (!reply.poll) {
        // Nothing stays held, so that a later connect starts afresh.
        co_await m_service.disconnect();
        co_return failureOf(reply.poll.error());
    }
    co_return std::optional(*reply.poll);
}

QCoro::Task<FailureOr<QStringList>> PollDataSource::requestPollIds(QString roomId,
                                                                   QString sessionId)
{
    auto asking = m_calls->getPolls(std::move(roomId), std::move(sessionId));
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(failureOfCall(reply.error()));
    co_return *reply;
}

QCoro::Task<FailureOr<models::PollResultsModel>> PollDataSource::requestPoll(QString pollId)
{
    auto asking = m_calls->getPoll(std::move(pollId));
    const auto reply = co_await asking;
    // The call's error type differs from the repository's, hence the mapping before it is
    // returned.
    if (!reply)
        co_return failureOf(failureOfCall(reply.error()));
    co_return *reply;
}

QCoro::Task<FailureOr<Unit>> PollDataSource::publish(models::PollRequestModel request)
{
    auto publishing = m_service.publishPollRequest(std::move(request));
    FailureOr<Unit> published = co_await publishing;
    co_return published;
}

FailureOr<PollEventStream *> PollDataSource::watchEvents()
{
    return m_service.watchEvents();
}

QCoro::Task<> PollDataSource::closeConnection()
{
    co_await m_service.disconnect();
}

QCoro::Task<FailureOr<Unit>>
PollDataSource::rpcStartPoll(QList<protocol::StartPollQuestion> questions, QString roomId,
                             QString roomSid, protocol::StartPollSettings settings)
{
    auto starting = m_calls->startPoll(std::move(roomId), std::move(roomSid), std::move(questions),
                                       std::move(settings));
    const auto reply = co_await starting;
    if (!reply)
        co_return failureOf(failureOfCall(reply.error()));
    // The content of a successful reply is not passed on; the caller learns just that the call
    // succeeded.
    co_return Unit{};
}

QCoro::Task<FailureOr<QString>> PollDataSource::freshConnectionToken()
{
    auto asking = m_calls->getConnectionToken();
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(failureOfCall(reply.error()));
    co_return *reply;
}

// Uses the same call as the opening but keeps only the token; the poll state in the reply is
// ignored.
QCoro::Task<FailureOr<QString>> PollDataSource::freshSubscriptionToken(QString roomId)
{
    auto asking = m_calls->getSubscriptionToken(std::move(roomId));
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(failureOfCall(reply.error()));
    co_return reply->subscriptionToken;
}

} // namespace kelvara::polls
