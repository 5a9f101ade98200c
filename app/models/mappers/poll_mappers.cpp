#include "models/mappers/poll_mappers.h"

#include "models/records/permissions.h"

namespace kelvara::models {

PollSettingsEntity toPollSettingsEntity(const PollSettingsModel &settings)
{
    return PollSettingsEntity{settings.allowChangeAnswer, settings.timer,
                              models::pollTargetGroupFromPermissions(settings.audience),
                              settings.anonymous};
}

PollAnswerEntity toPollAnswerEntity(const PollAnswerModel &answer)
{
    PollAnswerEntity entity;
    entity.id = answer.id;
    entity.text = answer.answer;
    entity.type = answer.type;
    return entity;
}

PollQuestionEntity toPollQuestionEntity(const PollQuestionModel &question)
{
    PollQuestionEntity entity;
    entity.id = question.id;
    entity.question = question.question;
    for (const PollAnswerModel &answer : question.answers)
        entity.answers.append(toPollAnswerEntity(answer));
    entity.isMultiAnswersType = question.multiAnswers;
    entity.isRequiredQuestion = question.required;
    return entity;
}

PollEntity toPollEntityWithSettings(const PollWithSettingsModel &poll)
{
    PollEntity entity;
    entity.id = poll.id;
    if (poll.settings)
        entity.settings = toPollSettingsEntity(*poll.settings);
    entity.ownerId = poll.ownerId;
    for (const PollQuestionModel &question : poll.questions)
        entity.questions.append(toPollQuestionEntity(question));
    return entity;
}

PollEntity toPollEntity(const PollResultsModel &poll)
{
    PollEntity entity;
    entity.id = poll.id;
    for (const PollResultsQuestionModel &entry : poll.questions) {
        PollQuestionEntity question;
        question.id = entry.config.id;
        question.question = entry.config.question;
        if (entry.vote) {
            question.totalVotes = entry.vote->totalVotes;
            question.totalVotedUsers = entry.vote->totalVotedUsers;
        }
        for (const PollAnswerModel &option : entry.config.answers) {
            PollAnswerEntity answer;
            answer.id = option.id;
            answer.text = option.answer;
            answer.votes = entry.vote ? entry.vote->answerConfigIdToVote.value(option.id, 0) : 0;
            question.answers.append(std::move(answer));
        }
        entity.questions.append(std::move(question));
    }
    return entity;
}

} // namespace kelvara::models
