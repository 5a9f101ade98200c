#pragma once

#include "base/failures/failure.h"
#include "features/polls/data/poll_event_stream.h"
#include "models/polls/poll_channel.h"
#include "models/polls/poll_entities.h"
#include "protocol/polls/poll_calls.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::protocol {
class EventLogSink;
} // namespace kelvara::protocol

namespace kelvara::polls {

class PollDataSource;

// The polls' operations as FailureOr; a failure writes one event-log record, a success none.
class PollRepository {
public:
    PollRepository(PollDataSource &source, protocol::EventLogSink &log);

    // The room's running poll, or nullopt when none runs (the channel is followed either way).
    QCoro::Task<FailureOr<std::optional<models::PollEntity>>> connectPoll(QString roomId);
    FailureOr<PollEventStream *> watchPollEvents();
    QCoro::Task<FailureOr<Unit>> giveAnswer(QList<models::GivenAnswer> answers, QString pollId,
                                            QString questionId);
    QCoro::Task<FailureOr<Unit>> abortPoll(QString pollId);
    QCoro::Task<FailureOr<models::PollEntity>> receivePoll(QString pollId);
    QCoro::Task<FailureOr<QStringList>> receivePollIds(QString roomId, QString sessionId);
    QCoro::Task<FailureOr<Unit>> callClosePollConnectionUseCase();
    QCoro::Task<FailureOr<Unit>> startPoll(QList<protocol::StartPollQuestion> questions,
                                           QString roomId, QString roomSid,
                                           protocol::StartPollSettings settings);

    [[nodiscard]] protocol::EventLogSink &eventLog() const { return m_log; }

private:
    PollDataSource &m_source;
    protocol::EventLogSink &m_log;
};

} // namespace kelvara::polls
