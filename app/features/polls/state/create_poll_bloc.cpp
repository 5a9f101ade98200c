/*
 * Keeps the draft of a new poll and turns editor events into new states of it. Each edit runs
 * through update(), which changes a copy of the state and publishes it. Some edits find their
 * question by id, others by comparing the whole value the editor showed, so the latter miss when
 * the question has changed since. Creating the poll first checks that no text is empty, then
 * builds the request, waits for the answer and either replaces the draft or keeps it with the
 * failure.
 */
#include "features/polls/state/create_poll_bloc.h"

#include "core/calls/request_status.h"
#include "models/records/uuid.h"

namespace kelvara::polls {

namespace ev = models::create_poll_event;
using models::CreatePollState;
using models::PollAnswerEntity;
using models::PollQuestionEntity;
using Permission = models::ParticipantPermissions;

models::PollAnswerEntity newDraftAnswer()
{
    PollAnswerEntity answer;
    answer.id = models::newUuidV4();
    return answer;
}

models::PollQuestionEntity newDraftQuestion()
{
    PollQuestionEntity question;
    question.id = models::newUuidV4();
    // Two answers is also the least that DeleteAnswer leaves, so a question from here never falls
    // below it.
    question.answers = {newDraftAnswer(), newDraftAnswer()};
    return question;
}

models::CreatePollState initialCreatePollState()
{
    CreatePollState state;
    state.questions = {newDraftQuestion()};
    return state;
}

std::optional<int> secondsOf(models::PollDurations duration)
{
    switch (duration) {
    case models::PollDurations::without:
        return std::nullopt;
    case models::PollDurations::min1:
        return 60;
    case models::PollDurations::min2:
        return 120;
    case models::PollDurations::min5:
        return 300;
    case models::PollDurations::min10:
        return 600;
    }
    // Reached for a value outside the enumerators; it is then treated as no timer.
    return std::nullopt;
}

QList<Permission> permissionsFromPollTargetGroup(models::PollTargetGroup group)
{
    // The list describes the audience, not rights to be granted: listeners are named by chat
    // alone, speakers by chat with audio and video, and everyone by the full list with the
    // moderator rights.
    switch (group) {
    case models::PollTargetGroup::all:
        return {Permission::sendChat,    Permission::shareAudio,   Permission::shareVideo,
                Permission::shareScreen, Permission::moderateRoom, Permission::modifyPermissions,
                Permission::dataAccess};
    case models::PollTargetGroup::listeners:
        return {Permission::sendChat};
    case models::PollTargetGroup::speakers:
    case models::PollTargetGroup::listenersAndSpeakers:
        return {Permission::sendChat, Permission::shareAudio, Permission::shareVideo};
    }
    return {};
}

namespace {

// By value: the question exactly as the editor showed it.
PollQuestionEntity *byValue(CreatePollState &s, const PollQuestionEntity &shown)
{
    // Equality covers the whole question, so an edit made from an outdated copy finds nothing. The
    // result points into s.questions and holds only until that list changes.
    for (PollQuestionEntity &question : s.questions)
        if (question == shown)
            return &question;
    return nullptr;
}

} // namespace

CreatePollBloc::CreatePollBloc(StartPollUseCase startPoll, QObject *parent)
    : StateHolder(initialCreatePollState(), parent)
    , m_startPoll(startPoll)
{
    on<ev::AddQuestion>([this](const ev::AddQuestion &) {
        // At kMaxQuestions, which is 5, the event is dropped without publishing a state.
        if (state().questions.size() >= kMaxQuestions)
            return;
        update([](CreatePollState &s) { s.questions.append(newDraftQuestion()); });
    });
    on<ev::DeleteQuestion>([this](const ev::DeleteQuestion &e) {
        // The last question cannot be deleted, so the editor keeps one to show.
        if (state().questions.size() == 1)
            return;
        update([&](CreatePollState &s) {
            s.questions.removeIf(
                [&](const PollQuestionEntity &q) { return q.id == e.question.id; });
        });
    });
    on<ev::AddAnswer>([this](const ev::AddAnswer &e) {
        update([&](CreatePollState &s) {
            // When the shown question is no longer in the draft, nothing is added, though update()
            // still publishes the unchanged copy.
            if (PollQuestionEntity *question = byValue(s, e.question))
                question->answers.append(newDraftAnswer());
        });
    });
    on<ev::DeleteAnswer>([this](const ev::DeleteAnswer &e) {
        // The question as the state holds it decides, not the value the editor showed.
        update([&](CreatePollState &s) {
            // The size test comes before the removal: with three answers one goes, with two the
            // event changes nothing.
            for (PollQuestionEntity &question : s.questions)
                if (question.id == e.question.id && question.answers.size() > 2)
                    question.answers.removeIf(
                        [&](const PollAnswerEntity &a) { return a.id == e.answer.id; });
        });
    });
    // Sets the type that the event carries instead of flipping it, so the same event twice gives
    // the same result.
    on<ev::ToggleAnswerType>([this](const ev::ToggleAnswerType &e) {
        update([&](CreatePollState &s) {
            for (PollQuestionEntity &question : s.questions)
                if (question.id == e.question.id)
                    question.isMultiAnswersType = e.isMultiAnswersType;
        });
    });
    on<ev::ToggleRequiredQuestion>([this](const ev::ToggleRequiredQuestion &e) {
        update([&](CreatePollState &s) {
            if (PollQuestionEntity *question = byValue(s, e.question))
                question->isRequiredQuestion = !question->isRequiredQuestion;
        });
    });
    on<ev::ToggleAnonQuestion>([this](const ev::ToggleAnonQuestion &) {
        update([](CreatePollState &s) { s.isAnonymous = !s.isAnonymous; });
    });
    on<ev::SetDuration>([this](const ev::SetDuration &e) {
        update([&](CreatePollState &s) { s.durations = e.duration; });
    });
    on<ev::SetTargetGroup>([this](const ev::SetTargetGroup &e) {
        update([&](CreatePollState &s) { s.targetGroup = e.targetGroup; });
    });
    on<ev::ToggleCanChangeAnswer>([this](const ev::ToggleCanChangeAnswer &) {
        update([](CreatePollState &s) { s.isCanChangeAnswer = !s.isCanChangeAnswer; });
    });
    on<ev::EnteringQuestion>([this](const ev::EnteringQuestion &e) {
        update([&](CreatePollState &s) {
            if (PollQuestionEntity *question = byValue(s, e.question)) {
                question->question = e.text;
                // Typing clears the mark of an earlier failed check; the text is not checked again
                // until the poll is created.
                question->failure.reset();
            }
        });
    });
    on<ev::EnteringAnswer>([this](const ev::EnteringAnswer &e) {
        update([&](CreatePollState &s) {
            PollQuestionEntity *question = byValue(s, e.question);
            if (!question)
                return;
            // The answer is matched by value inside the matched question, and the loop stops at
            // the first match.
            for (PollAnswerEntity &answer : question->answers)
                if (answer == e.answer) {
                    answer.text = e.text;
                    answer.failure.reset();
                    break;
                }
        });
    });
    on<ev::CreatePoll>(&CreatePollBloc::onCreatePoll);
}

CreatePollBloc::~CreatePollBloc()
{
    *m_alive = false;
}

void CreatePollBloc::update(const std::function<void(CreatePollState &)> &change)
{
    // A closed holder publishes nothing more, so late events and answers end here.
    if (isClosed())
        return;
    // The change works on a copy; until publish(), state() still gives the old value, even inside
    // the change function.
    CreatePollState next = state();
    change(next);
    publish(std::move(next));
}

QCoro::Task<> CreatePollBloc::onCreatePoll(const ev::CreatePoll &create)
{
    update([](CreatePollState &s) { s.createPollStatus = RequestLoading{}; });
    bool invalid = false;
    // The check marks a copy, so the failures reach the state in one update together with the
    // status.
    QList<PollQuestionEntity> checked = state().questions;
    // The loops go on after the first empty text, so that the user sees all the missing fields at
    // once.
    for (PollQuestionEntity &question : checked) {
        for (PollAnswerEntity &answer : question.answers)
            if (answer.text.isEmpty()) {
                answer.failure = Failure(RequiredFieldEmptyFailure{});
                invalid = true;
            }
        if (question.question.isEmpty()) {
            question.failure = Failure(QuestionRequiredFailure{});
            invalid = true;
        }
    }
    if (invalid) {
        // The status goes back from loading to initial, as nothing was sent; the messages sit on
        // the questions and answers themselves.
        update([&](CreatePollState &s) {
            s.createPollStatus = RequestInitial{};
            s.questions = checked;
        });
        co_return;
    }
    const CreatePollState &s = state();
    // The event is a reference parameter, so its ids are copied into the params before the first
    // co_await.
    StartPollParams params{create.roomId, create.roomSid, create.userId, {}, {}};
    for (const PollQuestionEntity &question : s.questions) {
        protocol::StartPollQuestion sent{question.id,
                                         question.question,
                                         {},
                                         question.isMultiAnswersType,
                                         question.isRequiredQuestion};
        for (const PollAnswerEntity &answer : question.answers)
            sent.answers.append({answer.id, answer.text});
        params.questions.append(std::move(sent));
    }
    // The timer choice becomes seconds here, for instance min5 becomes 300, and without becomes an
    // empty optional.
    params.settings = {s.isCanChangeAnswer, secondsOf(s.durations),
                       permissionsFromPollTargetGroup(s.targetGroup), s.isAnonymous};
    // This copy keeps the flag itself alive after the object is gone; the destructor sets it to
    // false.
    const auto alive = m_alive;
    auto starting = m_startPoll(std::move(params));
    const FailureOr<Unit> started = co_await starting;
    // The flag comes first: isClosed() reads the object, which may no longer exist after the wait.
    if (!*alive || isClosed())
        co_return;
    update([&](CreatePollState &next) {
        if (!started) {
            // The draft stays, so that the user can try again; the status carries the message.
            next.createPollStatus = RequestFailure{started.error()};
            return;
        }
        // A started poll leaves a fresh draft question, while settings such as the timer, the
        // audience and anonymity stay for the next poll.
        next.questions = {newDraftQuestion()};
        next.createPollStatus = RequestSuccess{};
    });
}

} // namespace kelvara::polls
