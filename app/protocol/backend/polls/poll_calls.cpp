/*
 * Fills poll requests from Qt values, sends them through the call wrapper and converts the replies
 * back. Call errors are returned unchanged, and nothing is logged here. Simple replies are
 * converted with mapValue, while whole polls go through the JSON readers, whose failures
 * readOrFail turns into call errors. Starting a poll goes to the room manager service, the other
 * calls to the poll service.
 */
#include "protocol/backend/mappers/poll_wire_mappers.h"
#include "protocol/backend/polls/grpc_poll_calls.h"
#include "protocol/backend/room/room_requests.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::protocol {
namespace poll_rpc = rpc::PollService;
namespace manager_rpc = rpc::RoomManagerService;

namespace {

// An unreadable reply fails the call that fetched it, with the reader's failure.
template <class T> CallResult<T> readOrFail(FailureOr<T> read)
{
    // The call itself succeeded, so there is no gRPC status to report; -1 fills the place where
    // mapStatus puts the status number.
    if (!read)
        return std::unexpected(CallError::mapped(read.error(), -1));
    return std::move(*read);
}

} // namespace

QCoro::Task<CallResult<QStringList>> GrpcPollCalls::getPolls(QString externalId, QString sessionId)
{
    poll_rpc::GetPolls::Request request;
    request.set_externalid(externalId.toStdString());
    request.set_sessionid(sessionId.toStdString());
    const auto reply = co_await m_calls.call<poll_rpc::GetPolls>(std::move(request));
    CallResult<QStringList> read = mapValue(reply, [](const auto &polls) {
        QStringList ids;
        // Keeps the server's order and any duplicates; a reply without ids gives an empty list,
        // not an error.
        for (const auto &id : polls.pollids())
            ids.append(QString::fromStdString(id));
        return ids;
    });
    co_return read;
}

QCoro::Task<CallResult<models::PollResultsModel>> GrpcPollCalls::getPoll(QString pollId)
{
    poll_rpc::GetPoll::Request request;
    request.set_pollid(pollId.toStdString());
    const auto reply = co_await m_calls.call<poll_rpc::GetPoll>(std::move(request));
    if (!reply)
        co_return std::unexpected(reply.error());
    // A reply that arrives but cannot be read still ends as an error, so the caller has one error
    // path for both.
    co_return readOrFail(readPollResults(*reply));
}

QCoro::Task<CallResult<PollSubscriptionReply>>
GrpcPollCalls::getSubscriptionToken(QString externalId)
{
    poll_rpc::GetSubscriptionToken::Request request;
    request.set_externalid(externalId.toStdString());
    const auto reply = co_await m_calls.call<poll_rpc::GetSubscriptionToken>(std::move(request));
    if (!reply)
        co_return std::unexpected(reply.error());
    PollSubscriptionReply read;
    read.subscriptionToken = QString::fromStdString(reply->subscriptiontoken());
    read.hasPoll = reply->has_poll();
    // Fine without a poll too: protobuf then returns the default message, whose isactive is false.
    read.isActive = reply->poll().isactive();
    // Unlike in getPoll, the outcome of the read is stored in the reply and does not fail the
    // call, so the subscription token still reaches the caller. The check keeps an absent poll
    // from being read as one with default values.
    if (read.hasPoll)
        read.poll = readConnectionPoll(reply->poll());
    co_return read;
}

QCoro::Task<CallResult<QString>> GrpcPollCalls::getConnectionToken()
{
    const auto reply = co_await m_calls.call<poll_rpc::GetConnectionToken>({});
    CallResult<QString> read = mapValue(
        reply, [](const auto &token) { return QString::fromStdString(token.connectiontoken()); });
    co_return read;
}

QCoro::Task<CallResult<Unit>> GrpcPollCalls::startPoll(QString roomId, QString roomSid,
                                                       QList<StartPollQuestion> questions,
                                                       StartPollSettings settings)
{
    manager_rpc::StartPoll::Request request;
    request.set_roomid(roomId.toStdString());
    request.set_roomsid(roomSid.toStdString());
    for (const StartPollQuestion &question : questions) {
        // The request owns the added question and config only points into it, so nothing is freed
        // here. Questions and answers keep the order of the lists.
        auto *config = request.add_questions();
        config->set_id(question.id.toStdString());
        config->set_question(question.question.toStdString());
        for (const StartPollAnswer &answer : question.answers) {
            auto *option = config->add_answers();
            option->set_id(answer.id.toStdString());
            option->set_answer(answer.text.toStdString());
            // Every answer is sent with the unspecified type; only its id and text come from the
            // caller.
            option->set_type(
                wire::StartPollRequest::QuestionConfig::AnswerConfig::ANSWER_TYPE_UNSPECIFIED);
        }
        config->set_multianswers(question.isMultiAnswersType);
        config->set_required(question.isRequiredQuestion);
    }
    // mutable_settings creates the message, so the request carries settings even when all values
    // are defaults.
    auto *wireSettings = request.mutable_settings();
    wireSettings->set_allowchangeanswer(settings.allowChangeAnswer);
    // Tests whether a timer is present, not its value: a timer of 0 is still written, and without
    // one the field stays unset.
    if (settings.timer)
        wireSettings->set_timer(*settings.timer);
    for (const auto permission : settings.audience)
        wireSettings->add_audience(requests::toWire(permission));
    wireSettings->set_anonymous(settings.anonymous);
    const auto reply = co_await m_calls.call<manager_rpc::StartPoll>(std::move(request));
    // The reply's content is dropped; only success or the call error reaches the caller.
    CallResult<Unit> done = mapValue(reply, [](const auto &) { return Unit{}; });
    co_return done;
}

} // namespace kelvara::protocol
