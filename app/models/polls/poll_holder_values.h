#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/polls/poll_entities.h"
#include "models/records/participant_meta.h"
#include "models/records/room_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// Events, states and effects of the poll editor and of the running poll in a meeting.
namespace kelvara::models {

enum class PollDurations { without, min1, min2, min5, min10 };
KELVARA_ENUM(PollDurations, without, min1, min2, min5, min10);

enum class PollStateStatus {
    initial,
    started,
    answeredOnAllQuestions,
    showResults,
    ended,
    aborted
};
KELVARA_ENUM(PollStateStatus, initial, started, answeredOnAllQuestions, showResults, ended,
             aborted);

namespace create_poll_event {

struct AddQuestion {};
KELVARA_CASE(AddQuestion, "CreatePollEvent", "addQuestion");
struct DeleteQuestion {
    PollQuestionEntity question;
};
KELVARA_CASE(DeleteQuestion, "CreatePollEvent", "deleteQuestion", question);
struct AddAnswer {
    PollQuestionEntity question;
};
KELVARA_CASE(AddAnswer, "CreatePollEvent", "addAnswer", question);

struct DeleteAnswer {
    PollQuestionEntity question;
    PollAnswerEntity answer;
};
KELVARA_CASE(DeleteAnswer, "CreatePollEvent", "deleteAnswer", question, answer);

struct ToggleAnswerType {
    PollQuestionEntity question;
    bool isMultiAnswersType = false;
};
KELVARA_CASE(ToggleAnswerType, "CreatePollEvent", "toggleAnswerType", question, isMultiAnswersType);

struct ToggleRequiredQuestion {
    PollQuestionEntity question;
};
KELVARA_CASE(ToggleRequiredQuestion, "CreatePollEvent", "toggleRequiredQuestion", question);
struct ToggleAnonQuestion {};
KELVARA_CASE(ToggleAnonQuestion, "CreatePollEvent", "toggleAnonQuestion");

struct SetDuration {
    PollDurations duration = PollDurations::without;
};
KELVARA_CASE(SetDuration, "CreatePollEvent", "setDuration", duration);

struct SetTargetGroup {
    models::PollTargetGroup targetGroup = models::PollTargetGroup::all;
};
KELVARA_CASE(SetTargetGroup, "CreatePollEvent", "setTargetGroup", targetGroup);

struct ToggleCanChangeAnswer {};
KELVARA_CASE(ToggleCanChangeAnswer, "CreatePollEvent", "toggleCanChangeAnswer");

struct EnteringQuestion {
    PollQuestionEntity question;
    QString text;
};
KELVARA_CASE(EnteringQuestion, "CreatePollEvent", "enteringQuestion", question, text);

struct EnteringAnswer {
    PollQuestionEntity question;
    PollAnswerEntity answer;
    QString text;
};
KELVARA_CASE(EnteringAnswer, "CreatePollEvent", "enteringAnswer", question, answer, text);

struct CreatePoll {
    QString roomId;
    QString roomSid;
    QString userId;
};
KELVARA_CASE(CreatePoll, "CreatePollEvent", "createPoll", roomId, roomSid, userId);

} // namespace create_poll_event

using CreatePollEvent =
    std::variant<create_poll_event::AddQuestion, create_poll_event::DeleteQuestion,
                 create_poll_event::AddAnswer, create_poll_event::DeleteAnswer,
                 create_poll_event::ToggleAnswerType, create_poll_event::ToggleRequiredQuestion,
                 create_poll_event::ToggleAnonQuestion, create_poll_event::SetDuration,
                 create_poll_event::SetTargetGroup, create_poll_event::ToggleCanChangeAnswer,
                 create_poll_event::EnteringQuestion, create_poll_event::EnteringAnswer,
                 create_poll_event::CreatePoll>;

// The editor starts with one empty draft question.
struct CreatePollState {
    QList<PollQuestionEntity> questions{PollQuestionEntity{}};
    RequestStatus createPollStatus = RequestInitial{};
    PollDurations durations = PollDurations::without;
    models::PollTargetGroup targetGroup = models::PollTargetGroup::all;
    bool isCanChangeAnswer = false;
    bool isAnonymous = false;
};
KELVARA_FIELDS(CreatePollState, questions, createPollStatus, durations, targetGroup,
               isCanChangeAnswer, isAnonymous);

namespace poll_event {

struct Init {
    QString roomId;
    QString roomSId;
};
KELVARA_CASE(Init, "PollEvent", "init", roomId, roomSId);

struct Connect {
    QString roomId;
    models::ParticipantMeta participantMeta;
};
KELVARA_CASE(Connect, "PollEvent", "connect", roomId, participantMeta);

struct NextQuestion {};
KELVARA_CASE(NextQuestion, "PollEvent", "nextQuestion");
struct PreviousQuestion {};
KELVARA_CASE(PreviousQuestion, "PollEvent", "previousQuestion");

struct ChangeAnswer {
    PollAnswerEntity answer;
};
KELVARA_CASE(ChangeAnswer, "PollEvent", "changeAnswer", answer);

struct GiveAnswer {
    models::ParticipantMeta participantMeta;
};
KELVARA_CASE(GiveAnswer, "PollEvent", "giveAnswer", participantMeta);

struct AbortPoll {};
KELVARA_CASE(AbortPoll, "PollEvent", "abortPoll");
struct Outvote {};
KELVARA_CASE(Outvote, "PollEvent", "outvote");
struct ClosePole {};
KELVARA_CASE(ClosePole, "PollEvent", "closePole");

struct GetPollResult {
    QString pollId;
};
KELVARA_CASE(GetPollResult, "PollEvent", "getPollResult", pollId);

struct GetPollsIds {};
KELVARA_CASE(GetPollsIds, "PollEvent", "getPollsIds");
struct ReturnToPoll {};
KELVARA_CASE(ReturnToPoll, "PollEvent", "returnToPoll");
struct EndPoll {};
KELVARA_CASE(EndPoll, "PollEvent", "endPoll");

} // namespace poll_event

using PollEvent =
    std::variant<poll_event::Init, poll_event::Connect, poll_event::NextQuestion,
                 poll_event::PreviousQuestion, poll_event::ChangeAnswer, poll_event::GiveAnswer,
                 poll_event::AbortPoll, poll_event::Outvote, poll_event::ClosePole,
                 poll_event::GetPollResult, poll_event::GetPollsIds, poll_event::ReturnToPoll,
                 poll_event::EndPoll>;

struct PollState {
    PollStateStatus pollStateStatus = PollStateStatus::initial;
    std::optional<PollEntity> statePoll;
    RequestStatus abortPollStatus = RequestInitial{};
    RequestStatus giveAnswerStatus = RequestInitial{};
    RequestStatus getPollStatus = RequestInitial{};
    RequestStatus getPollsIdsStatus = RequestInitial{};
    int selectedQuestionIndex = 0;
    std::optional<PollQuestionEntity> savedQuestionWhenOutvote;
    QStringList pollsIds;
    std::optional<PollEntity> pollResult;
    QString roomId;
    QString roomSId;
};
KELVARA_FIELDS(PollState, pollStateStatus, statePoll, abortPollStatus, giveAnswerStatus,
               getPollStatus, getPollsIdsStatus, selectedQuestionIndex, savedQuestionWhenOutvote,
               pollsIds, pollResult, roomId, roomSId);

namespace poll_effect {
struct StartTimer {
    int timer = 0; // the time the poll has left
};
KELVARA_CASE(StartTimer, "PollEffect", "startTimer", timer);
} // namespace poll_effect

using PollEffect = std::variant<poll_effect::StartTimer>;

} // namespace kelvara::models
