#pragma once

#include "base/values/fields.h"
#include "models/records/room_enums.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Poll records as the poll service and the poll channel send them. Keys marked with a default
// read as that default when missing; the others are required.
namespace kelvara::models {

enum class AnswerType { custom, unspecified };
KELVARA_ENUM(AnswerType, custom, unspecified);
KELVARA_ENUM_WIRE(AnswerType, custom, "ANSWER_TYPE_CUSTOM", unspecified, "ANSWER_TYPE_UNSPECIFIED");

struct PollAnswerModel {
    QString id;
    QString answer;
    AnswerType type = AnswerType::unspecified;
};
KELVARA_FIELDS(PollAnswerModel, id, answer, type);
KELVARA_JSON_DEFAULTS(PollAnswerModel, id, answer, type);

struct PollQuestionModel {
    QString id;
    std::optional<QString> ownerId;
    QString question;
    QList<PollAnswerModel> answers;
    bool multiAnswers = false;
    bool required = false;
};
KELVARA_FIELDS(PollQuestionModel, id, ownerId, question, answers, multiAnswers, required);
KELVARA_JSON_DEFAULTS(PollQuestionModel, id, question, answers, multiAnswers, required);

struct PollSettingsModel {
    QList<models::ParticipantPermissions> audience;
    bool allowChangeAnswer = false;
    std::optional<int> timer;
    bool anonymous = false;
};
KELVARA_FIELDS(PollSettingsModel, audience, allowChangeAnswer, timer, anonymous);
KELVARA_JSON_DEFAULTS(PollSettingsModel, audience, allowChangeAnswer, anonymous);

struct PollAnswerUsersModel {
    QString answerConfigId;
    QStringList userIds;
};
KELVARA_FIELDS(PollAnswerUsersModel, answerConfigId, userIds);

struct PollVoteModel {
    int totalVotes = 0;
    int totalVotedUsers = 0;
    QMap<QString, int> answerConfigIdToVote; // answer-option id to its votes
    std::optional<QList<PollAnswerUsersModel>> answerUsers;
};
KELVARA_FIELDS(PollVoteModel, totalVotes, totalVotedUsers, answerConfigIdToVote, answerUsers);
KELVARA_JSON_DEFAULTS(PollVoteModel, totalVotes, totalVotedUsers, answerConfigIdToVote);

struct PollGivenAnswerModel {
    QString id;
    QString ownerId;
    QString answerConfigId;
    std::optional<QString> customValue;
};
KELVARA_FIELDS(PollGivenAnswerModel, id, ownerId, answerConfigId, customValue);

struct PollResultsQuestionModel {
    PollQuestionModel config;
    std::optional<QList<PollGivenAnswerModel>> answer;
    std::optional<PollVoteModel> vote;
};
KELVARA_FIELDS(PollResultsQuestionModel, config, answer, vote);

// A poll with its results.
struct PollResultsModel {
    QString id;
    QString ownerId;
    QList<PollResultsQuestionModel> questions;
};
KELVARA_FIELDS(PollResultsModel, id, ownerId, questions);
KELVARA_JSON_DEFAULTS(PollResultsModel, questions);

// A poll with its settings: the running poll of a connection reply, or a started poll. A poll
// without settings gets the default settings.
struct PollWithSettingsModel {
    QString id;
    QList<PollQuestionModel> questions;
    QString ownerId;
    std::optional<PollSettingsModel> settings;
};
KELVARA_FIELDS(PollWithSettingsModel, id, questions, ownerId, settings);

} // namespace kelvara::models
