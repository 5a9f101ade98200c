/*
 * Gives the rest of the polls feature its operations in terms of entities and a small set of
 * failures. Requests go to the data source; on an error the details are written to the event log
 * and the caller gets a failure that names just the operation. On success, the models of a poll
 * are mapped to entities. Answers and aborts are published on the real-time channel, so they need
 * a connection from connectPoll first, while starting and loading polls go through backend calls.
 */
#include "features/polls/data/poll_repository.h"

#include "base/state/failure_or_task.h"
#include "features/polls/data/poll_data_source.h"
#include "models/mappers/poll_mappers.h"
#include "protocol/event_log/event_log_sink.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

PollRepository::PollRepository(PollDataSource &source, protocol::EventLogSink &log)
    : m_source(source)
    , m_log(log)
{
}

QCoro::Task<FailureOr<std::optional<models::PollEntity>>>
PollRepository::connectPoll(QString roomId)
{
    auto opening = m_source.openPollConnection(std::move(roomId));
    const auto opened = co_await opening;
    if (!opened) {
        // The cause is kept in the log alone: missing credentials, a close in between and a
        // refused connection all reach the caller as the same ConnectionFailure.
        m_log.logEvent(protocol::LogEventType::createConnection, protocol::LogType::error,
                       u"Failed to create connection with poll service: "_s +
                           failureText(opened.error()));
        co_return failureOf(ConnectionFailure{});
    }
    // There are two layers here: the outer one says whether the opening worked, the inner one
    // whether a poll is running. A connected room without a poll returns an empty optional, not a
    // failure.
    if (!*opened)
        co_return std::optional<models::PollEntity>();
    // The first dereference opens the result, the second the optional; both were checked above.
    co_return std::optional(models::toPollEntityWithSettings(**opened));
}

// Passes the stream through without a log entry. The pointer stays owned by the real-time service,
// which deletes the stream on disconnect, so don't delete it or keep it past that.
FailureOr<PollEventStream *> PollRepository::watchPollEvents()
{
    return m_source.watchEvents();
}

QCoro::Task<FailureOr<Unit>> PollRepository::giveAnswer(QList<models::GivenAnswer> answers,
                                                        QString pollId, QString questionId)
{
    // The payload is filled in the order poll, question, answers, which is not the order of the
    // parameters.
    auto payload = std::make_shared<models::GiveAnswerPayload>(
        models::GiveAnswerPayload{std::move(pollId), std::move(questionId), std::move(answers)});
    auto publishing = m_source.publish(models::poll_request::GiveAnswer{std::move(payload)});
    const FailureOr<Unit> published = co_await publishing;
    if (!published) {
        m_log.logEvent(protocol::LogEventType::giveAnswer, protocol::LogType::error,
                       u"Failed to give answer: "_s + failureText(published.error()));
        co_return failureOf(SubmitAnswerFailure{});
    }
    // Success means the request was published. Whatever the server sends in response comes through
    // the event stream, not from here.
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> PollRepository::abortPoll(QString pollId)
{
    // Built like an answer: a shared payload wrapped in the request variant and published on the
    // channel, so without a subscription it ends in EndPollFailure.
    auto payload =
        std::make_shared<models::AbortPollPayload>(models::AbortPollPayload{std::move(pollId)});
    auto publishing = m_source.publish(models::poll_request::AbortPoll{std::move(payload)});
    const FailureOr<Unit> published = co_await publishing;
    if (!published) {
        m_log.logEvent(protocol::LogEventType::abortPoll, protocol::LogType::error,
                       u"Failed to abort poll: "_s + failureText(published.error()));
        co_return failureOf(EndPollFailure{});
    }
    co_return Unit{};
}

QCoro::Task<FailureOr<models::PollEntity>> PollRepository::receivePoll(QString pollId)
{
    auto asking = m_source.requestPoll(std::move(pollId));
    const auto poll = co_await asking;
    if (!poll) {
        m_log.logEvent(protocol::LogEventType::getPoll, protocol::LogType::error,
                       u"Failed to receive poll: "_s + failureText(poll.error()));
        co_return failureOf(LoadPollFailure{});
    }
    // This reply has no separate settings model, so it uses a different mapper from connectPoll.
    co_return models::toPollEntity(*poll);
}

QCoro::Task<FailureOr<QStringList>> PollRepository::receivePollIds(QString roomId,
                                                                   QString sessionId)
{
    auto asking = m_source.requestPollIds(std::move(roomId), std::move(sessionId));
    const auto ids = co_await asking;
    if (!ids) {
        m_log.logEvent(protocol::LogEventType::getPollsIds, protocol::LogType::error,
                       u"Failed to receive polls ids: "_s + failureText(ids.error()));
        co_return failureOf(LoadPollListFailure{});
    }
    // The ids are returned as they came; an empty list is a success.
    co_return *ids;
}

// Returns a success in the same result type as the other operations, so callers can treat it
// alike.
QCoro::Task<FailureOr<Unit>> PollRepository::callClosePollConnectionUseCase()
{
    // Closing lets everything go whatever a step meets, so it has no failure to record.
    co_await m_source.closeConnection();
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> PollRepository::startPoll(QList<protocol::StartPollQuestion> questions,
                                                       QString roomId, QString roomSid,
                                                       protocol::StartPollSettings settings)
{
    // Needs no open channel, unlike giveAnswer and abortPoll, because it is a backend call.
    auto starting = m_source.rpcStartPoll(std::move(questions), std::move(roomId),
                                          std::move(roomSid), std::move(settings));
    const FailureOr<Unit> started = co_await starting;
    if (!started) {
        m_log.logEvent(protocol::LogEventType::startPoll, protocol::LogType::error,
                       u"Failed to start poll: "_s + failureText(started.error()));
        // The caller sees CreatePollFailure whether the call failed with a mapped failure or
        // another error; the log entry keeps the difference.
        co_return failureOf(CreatePollFailure{});
    }
    co_return Unit{};
}

} // namespace kelvara::polls
