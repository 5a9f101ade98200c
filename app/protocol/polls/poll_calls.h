#pragma once

#include "base/failures/failure.h"
#include "models/polls/poll_wire_records.h"
#include "models/records/room_enums.h"
#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::protocol {

// What GetSubscriptionToken gives: the channel's token and the room's poll, if it has one. A
// poll the server marks as not active is no running poll.
struct PollSubscriptionReply {
    QString subscriptionToken;
    bool hasPoll = false;
    bool isActive = false;
    // Read only when hasPoll: the running poll, or why it could not be read.
    FailureOr<models::PollWithSettingsModel> poll = models::PollWithSettingsModel{};
};

// A poll to start, as the editor hands it over.
struct StartPollAnswer {
    QString id;
    QString text;
};
KELVARA_FIELDS(StartPollAnswer, id, text);

struct StartPollQuestion {
    QString id;
    QString question;
    QList<StartPollAnswer> answers;
    bool isMultiAnswersType = false;
    bool isRequiredQuestion = false;
};
KELVARA_FIELDS(StartPollQuestion, id, question, answers, isMultiAnswersType, isRequiredQuestion);

struct StartPollSettings {
    bool allowChangeAnswer = false;
    std::optional<int> timer; // seconds; absent for no timer
    QList<models::ParticipantPermissions> audience;
    bool anonymous = false;
};
KELVARA_FIELDS(StartPollSettings, allowChangeAnswer, timer, audience, anonymous);

// PollService's four calls and RoomManagerService/StartPoll, each through the call wrapper.
// Made by the backend module (GrpcPollCalls).
class PollCalls {
public:
    virtual ~PollCalls() = default;

    virtual QCoro::Task<CallResult<QStringList>> getPolls(QString externalId,
                                                          QString sessionId) = 0;
    // A reply that cannot be read is a CallError carrying the reader's failure.
    virtual QCoro::Task<CallResult<models::PollResultsModel>> getPoll(QString pollId) = 0;
    virtual QCoro::Task<CallResult<PollSubscriptionReply>>
    getSubscriptionToken(QString externalId) = 0;
    virtual QCoro::Task<CallResult<QString>> getConnectionToken() = 0;
    virtual QCoro::Task<CallResult<Unit>> startPoll(QString roomId, QString roomSid,
                                                    QList<StartPollQuestion> questions,
                                                    StartPollSettings settings) = 0;
};

} // namespace kelvara::protocol
