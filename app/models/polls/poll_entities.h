#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "models/polls/poll_wire_records.h"
#include "models/records/room_enums.h"

#include <QList>
#include <QString>

#include <optional>

// The poll as the poll screens hold it.
namespace kelvara::models {

struct PollAnswerEntity {
    QString id;
    QString text;
    AnswerType type = AnswerType::unspecified;
    bool isSelected = false;
    int votes = 0;
    std::optional<Failure> failure;
};
KELVARA_FIELDS(PollAnswerEntity, id, text, type, isSelected, votes, failure);

struct PollQuestionEntity {
    QString id;
    QString question;
    QList<PollAnswerEntity> answers;
    bool isMultiAnswersType = false;
    bool isRequiredQuestion = false;
    bool isAnswered = false;
    int totalVotes = 0;
    int totalVotedUsers = 0;
    std::optional<Failure> failure;
};
KELVARA_FIELDS(PollQuestionEntity, id, question, answers, isMultiAnswersType, isRequiredQuestion,
               isAnswered, totalVotes, totalVotedUsers, failure);

struct PollSettingsEntity {
    bool allowChangeAnswer = false;
    std::optional<int> timer;
    models::PollTargetGroup audience = models::PollTargetGroup::all;
    bool isAnonymous = false;
};
KELVARA_FIELDS(PollSettingsEntity, allowChangeAnswer, timer, audience, isAnonymous);

struct PollEntity {
    QString id;
    PollSettingsEntity settings;
    QString ownerId;
    QList<PollQuestionEntity> questions;
};
KELVARA_FIELDS(PollEntity, id, settings, ownerId, questions);

} // namespace kelvara::models
