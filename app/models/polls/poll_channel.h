#pragma once

#include "base/values/fields.h"
#include "models/polls/poll_wire_records.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// What the client publishes on a poll channel, and what the channel delivers.
namespace kelvara::models {

struct AbortPollPayload {
    QString pollId;
};
KELVARA_FIELDS(AbortPollPayload, pollId);

struct GivenAnswer {
    QString id;
    QString answerConfigId;
    std::optional<QString> customValue;
};
KELVARA_FIELDS(GivenAnswer, id, answerConfigId, customValue);

struct GiveAnswerPayload {
    QString pollId;
    QString questionId;
    QList<GivenAnswer> answers;
};
KELVARA_FIELDS(GiveAnswerPayload, pollId, questionId, answers);

// Payloads compare by identity.
namespace poll_request {

struct AbortPoll {
    std::shared_ptr<AbortPollPayload> payload;
};
KELVARA_CASE(AbortPoll, "PollRequestModel", "abortPoll", payload);

struct GiveAnswer {
    std::shared_ptr<GiveAnswerPayload> payload;
};
KELVARA_CASE(GiveAnswer, "PollRequestModel", "giveAnswer", payload);

} // namespace poll_request

using PollRequestModel = std::variant<poll_request::AbortPoll, poll_request::GiveAnswer>;

// {"type", "payload", "runtimeType"}: "abortPollRequest" or "giveAnswerRequest".
Json pollRequestToJson(const PollRequestModel &request);

// Notifications whose payload keeps no field.
struct PollSignalPayload {};
KELVARA_FIELDS(PollSignalPayload);

struct VoteUpdateModel {
    QString questionId;
    QMap<QString, int> answerConfigIdToVote;
    int totalVotes = 0;
    int totalVotedUsers = 0;
};
KELVARA_FIELDS(VoteUpdateModel, questionId, answerConfigIdToVote, totalVotes, totalVotedUsers);
KELVARA_JSON_DEFAULTS(VoteUpdateModel, totalVotes, totalVotedUsers);

struct PollUpdateQuestionModel {
    QString id;
    PollVoteModel vote;
    QList<PollGivenAnswerModel> answers;
};
KELVARA_FIELDS(PollUpdateQuestionModel, id, vote, answers);
KELVARA_JSON_DEFAULTS(PollUpdateQuestionModel, answers);

struct PollUpdateModel {
    QString id;
    std::optional<int> elapsedTime;
    QList<PollUpdateQuestionModel> questions;
};
KELVARA_FIELDS(PollUpdateModel, id, elapsedTime, questions);
KELVARA_JSON_DEFAULTS(PollUpdateModel, questions);

struct GiveAnswerResponseModel {
    QString questionId;
    int totalVotes = 0;
    int totalVotedUsers = 0;
    QMap<QString, int> answerConfigIdToVote;
};
KELVARA_FIELDS(GiveAnswerResponseModel, questionId, totalVotes, totalVotedUsers,
               answerConfigIdToVote);
KELVARA_JSON_DEFAULTS(GiveAnswerResponseModel, totalVotes, totalVotedUsers, answerConfigIdToVote);

// Chosen by "type"; the payload sits under "payload". Payload records compare by identity,
// the vote-update list by its elements.
namespace poll_notification {

struct AnswerGave {
    std::shared_ptr<PollSignalPayload> payload;
};
KELVARA_CASE(AnswerGave, "PollNotificationModel", "answerGave", payload);
struct PollAborted {
    std::shared_ptr<PollSignalPayload> payload;
};
KELVARA_CASE(PollAborted, "PollNotificationModel", "pollAborted", payload);
struct PollEnded {
    std::shared_ptr<PollSignalPayload> payload;
};
KELVARA_CASE(PollEnded, "PollNotificationModel", "pollEnded", payload);
struct PollStarted {
    std::shared_ptr<PollWithSettingsModel> payload;
};
KELVARA_CASE(PollStarted, "PollNotificationModel", "pollStarted", payload);
struct VoteUpdated {
    QList<VoteUpdateModel> payload;
};
KELVARA_CASE(VoteUpdated, "PollNotificationModel", "voteUpdated", payload);
struct PollUpdate {
    std::shared_ptr<PollUpdateModel> payload;
};
KELVARA_CASE(PollUpdate, "PollNotificationModel", "pollUpdate", payload);
struct GiveAnswerResponse {
    std::shared_ptr<GiveAnswerResponseModel> payload;
};
KELVARA_CASE(GiveAnswerResponse, "PollNotificationModel", "giveAnswerResponse", payload);

} // namespace poll_notification

using PollNotificationModel =
    std::variant<poll_notification::AnswerGave, poll_notification::PollAborted,
                 poll_notification::PollEnded, poll_notification::PollStarted,
                 poll_notification::VoteUpdated, poll_notification::PollUpdate,
                 poll_notification::GiveAnswerResponse>;

namespace poll_notification {
KELVARA_UNION_KEY(PollNotificationModel, "type");
} // namespace poll_notification

// A channel message to its notification; an unknown "type" fails naming the union.
FailureOr<PollNotificationModel> readPollNotification(const Json &message);

} // namespace kelvara::models
