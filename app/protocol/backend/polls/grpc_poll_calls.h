/*
 * Declares the poll calls that run over ServerErrorMapper and return CallResult, so callers see
 * the mapped call errors directly.
 */
#pragma once

#include "protocol/polls/poll_calls.h"

namespace kelvara::protocol {

class ServerErrorMapper;

class GrpcPollCalls final : public PollCalls {
public:
    explicit GrpcPollCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<QStringList>> getPolls(QString externalId, QString sessionId) override;
    QCoro::Task<CallResult<models::PollResultsModel>> getPoll(QString pollId) override;
    QCoro::Task<CallResult<PollSubscriptionReply>>
    getSubscriptionToken(QString externalId) override;
    QCoro::Task<CallResult<QString>> getConnectionToken() override;
    QCoro::Task<CallResult<Unit>> startPoll(QString roomId, QString roomSid,
                                            QList<StartPollQuestion> questions,
                                            StartPollSettings settings) override;

private:
    // Not owned, and used by each call; the mapper has to outlive this object and its running
    // tasks.
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
