#pragma once

#include "base/failures/failure.h"
#include "features/polls/data/poll_event_stream.h"
#include "models/polls/poll_channel.h"
#include "protocol/polls/poll_calls.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kelvara::polls {

class PollCentrifugeServiceImpl;

// What opening the poll channel needs from the backend.
struct PollCredentials {
    QString connectionToken;
    protocol::PollSubscriptionReply subscription;
};

// The polls' data source: the poll service's calls, StartPoll and the shared real-time service.
// Failures carry what happened, for the repository's records.
class PollDataSource {
public:
    PollDataSource(std::unique_ptr<protocol::PollCalls> calls, PollCentrifugeServiceImpl &service);

    // Both calls at once; nullopt when either fails.
    QCoro::Task<std::optional<PollCredentials>> fetchPollCredentials(QString roomId);
    // Connects the service; the room's running poll, or nullopt when none runs (no poll, or
    // one the server no longer marks active).
    QCoro::Task<FailureOr<std::optional<models::PollWithSettingsModel>>>
    openPollConnection(QString roomId);
    QCoro::Task<FailureOr<QStringList>> requestPollIds(QString roomId, QString sessionId);
    QCoro::Task<FailureOr<models::PollResultsModel>> requestPoll(QString pollId);
    QCoro::Task<FailureOr<Unit>> publish(models::PollRequestModel request);
    FailureOr<PollEventStream *> watchEvents();
    QCoro::Task<> closeConnection();
    QCoro::Task<FailureOr<Unit>> rpcStartPoll(QList<protocol::StartPollQuestion> questions,
                                              QString roomId, QString roomSid,
                                              protocol::StartPollSettings settings);

    // Fresh tokens for the service's renewals.
    QCoro::Task<FailureOr<QString>> freshConnectionToken();
    QCoro::Task<FailureOr<QString>> freshSubscriptionToken(QString roomId);

private:
    std::unique_ptr<protocol::PollCalls> m_calls;
    PollCentrifugeServiceImpl &m_service;
};

} // namespace kelvara::polls
