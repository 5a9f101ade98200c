/*
 * Drives the poll card of a meeting: it joins the room's poll channel, folds notices and user
 * actions into one PollState and publishes each change. A poll that was read passes take(), which
 * drops ended polls and users not concerned, and then admit(), which merges it with the poll
 * shown. Channel items enter through reduce(); m_channelPollId remembers which poll they speak of,
 * since votes and ends carry no poll id that is read here. Requests run as coroutines that test
 * after each wait whether the object still exists and is open. Past poll ids are fetched through a
 * delay timer that poll ends and events restart.
 */
#include "features/polls/state/poll_bloc.h"

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/mappers/poll_mappers.h"

#include <algorithm>

namespace kelvara::polls {

using namespace Qt::StringLiterals;
namespace event = models::poll_event;
namespace effect = models::poll_effect;
namespace pn = models::poll_notification;
using models::PollEntity;
using models::PollQuestionEntity;
using models::PollState;
using models::PollStateStatus;

namespace {

// The index of the first question not answered, 0 when all are (or there are none).
int firstUnanswered(const QList<PollQuestionEntity> &questions)
{
    // With answered flags true, false, true the result is 1. As 0 also stands for all answered, a
    // caller cannot tell the two cases apart from the result.
    for (qsizetype i = 0; i < questions.size(); ++i)
        if (!questions[i].isAnswered)
            return int(i);
    return 0;
}

// The pointer leads into the given poll's question list and holds only until that list changes;
// null means that no question has this id.
PollQuestionEntity *questionWithId(PollEntity &poll, const QString &id)
{
    for (PollQuestionEntity &question : poll.questions)
        if (question.id == id)
            return &question;
    return nullptr;
}

// The question at the cursor, when the cursor stands on one.
PollQuestionEntity *currentQuestion(PollState &state)
{
    // The range test also covers a poll without questions, where even index 0 stands on nothing.
    if (!state.statePoll || state.selectedQuestionIndex < 0 ||
        state.selectedQuestionIndex >= state.statePoll->questions.size())
        return nullptr;
    return &state.statePoll->questions[state.selectedQuestionIndex];
}

// The user left a question after "Change decision" without replying: the earlier choice holds.
void restoreSaved(PollState &state)
{
    if (!state.savedQuestionWhenOutvote || !state.statePoll)
        return;
    // The question is found by its saved id, not by the cursor, so it does not matter whether the
    // cursor has moved already.
    const PollQuestionEntity &saved = *state.savedQuestionWhenOutvote;
    PollQuestionEntity *question = questionWithId(*state.statePoll, saved.id);
    if (!question)
        return;
    // Answers are paired by id. If A was chosen, then "Change decision" and a tap on B came
    // without a reply, A is selected again and B is not. An answer that the saved copy lacks keeps
    // its mark.
    for (auto &answer : question->answers)
        for (const auto &before : saved.answers)
            if (before.id == answer.id)
                answer.isSelected = before.isSelected;
    question->isAnswered = true;
}

} // namespace

PollBloc::PollBloc(PollUseCases useCases, QObject *parent)
    : StateHolder(PollState{}, parent)
    , m_useCases(useCases)
{
    on<event::Init>(&PollBloc::onInit);
    on<event::Connect>(&PollBloc::onConnect);
    on<event::NextQuestion>(&PollBloc::onNextQuestion);
    on<event::PreviousQuestion>(&PollBloc::onPreviousQuestion);
    on<event::ChangeAnswer>(&PollBloc::onChangeAnswer);
    on<event::GiveAnswer>(&PollBloc::onGiveAnswer);
    on<event::AbortPoll>(&PollBloc::onAbortPoll);
    on<event::Outvote>(&PollBloc::onOutvote);
    on<event::ClosePole>(&PollBloc::onClosePole);
    on<event::GetPollResult>(&PollBloc::onGetPollResult);
    on<event::GetPollsIds>(&PollBloc::onGetPollsIds);
    on<event::ReturnToPoll>(&PollBloc::onReturnToPoll);
    on<event::EndPoll>(&PollBloc::onEndPoll);
    // The debounce of the poll ids: only the last of a burst asks, 5 s after it.
    m_pollIdsTimer.setSingleShot(true);
    m_pollIdsTimer.setInterval(kPollIdsDelay);
    QObject::connect(&m_pollIdsTimer, &DelayTimer::timeout, this,
                     [this] { detach(requestPollIds(), u"PollBloc: poll ids"_s); });
}

PollBloc::~PollBloc()
{
    *m_alive = false;
    // Covers an owner that did not call close() first. The alive flag is already false, so
    // coroutines still waiting end without touching the members.
    PollBloc::close();
}

void PollBloc::close()
{
    // The destructor calls this as well, so a second run has to end here.
    if (isClosed())
        return;
    // Stopped before the rest, or the pending timeout would still ask for poll ids on a closed
    // holder.
    m_pollIdsTimer.stop();
    // The task is handed to detach() instead of being awaited, because this function is no
    // coroutine.
    detach(m_useCases.close(), u"PollBloc: closing the poll connection"_s);
    StateHolder::close();
}

void PollBloc::update(const std::function<void(PollState &)> &change)
{
    if (isClosed())
        return;
    // Changes are made on a copy and shown in one step. A reference taken from state() earlier
    // should not be relied on after publish().
    PollState next = state();
    change(next);
    publish(std::move(next));
}

void PollBloc::onInit(const event::Init &init)
{
    update([&](PollState &s) {
        s.roomId = init.roomId;
        s.roomSId = init.roomSId;
    });
}

QCoro::Task<> PollBloc::onConnect(const event::Connect &connect)
{
    // Set before the test for a running connect, so that one already waiting judges its poll by
    // the newest participant and repeats with the newest room.
    m_participant = connect.participantMeta;
    m_connectRoomId = connect.roomId;
    // One connect at a time: a poll read while an earlier connect still waits for the channel
    // would be taken before the notices that channel keeps for its reader, which are older.
    if (m_connecting) {
        // Several events during one wait set the same flag, so together they cause one more
        // connect, not one each.
        m_connectAgain = true;
        co_return;
    }
    m_connecting = true;
    const auto alive = m_alive;
    do {
        // Cleared before the wait; an event that arrives during it can then set the flag again and
        // earn another round.
        m_connectAgain = false;
        auto connecting = m_useCases.connect(m_connectRoomId);
        const auto connected = co_await connecting;
        // Returns without resetting m_connecting, as the member is gone together with the object.
        if (!*alive)
            co_return;
        if (isClosed())
            break;
        // In a do-while loop, continue goes to the condition: a failed connect is repeated only if
        // another Connect came in meanwhile. Otherwise the loop ends without following the
        // channel.
        if (!connected)
            continue;
        // The outer value says that the connect worked, the inner optional whether a poll is
        // running.
        if (*connected)
            take(**connected);
        // Followed also without a poll this user sees, to hear the next one start.
        follow();
    } while (m_connectAgain);
    m_connecting = false;
}

void PollBloc::take(PollEntity poll)
{
    if (m_endedPolls.contains(poll.id))
        return; // read before the end the channel told
    // Once the channel is followed, its own order tells which poll its notices speak of: a poll
    // read meanwhile may come before an earlier poll's end still on its way.
    if (!m_following)
        m_channelPollId = poll.id;
    // Neither addressed nor a moderator: nothing shows.
    if (admitsParticipant(poll, m_participant))
        admit(std::move(poll));
}

bool PollBloc::showsChannelPoll() const
{
    // An empty channel id means that no running poll is known, and then votes and ends do not
    // touch the card.
    return state().statePoll && !m_channelPollId.isEmpty() &&
           state().statePoll->id == m_channelPollId;
}

void PollBloc::admit(PollEntity poll)
{
    // Worked out against the old state before anything is published, since the timer and the
    // update below both depend on it.
    const bool samePoll = state().statePoll && state().statePoll->id == poll.id;
    if (samePoll) {
        // The same poll read again keeps what this user did in it.
        const PollEntity &held = *state().statePoll;
        // The held question replaces the read one whole, with its marks, answered flag and
        // tallies; the order and the set of questions come from the new read. A question that was
        // not held before stays as read.
        for (PollQuestionEntity &question : poll.questions)
            for (const PollQuestionEntity &before : held.questions)
                if (before.id == question.id)
                    question = before;
    }
    const PollStateStatus status = state().pollStateStatus;
    // The same poll under any other status, for example showResults, keeps that status and its
    // countdown.
    const bool restarts = !samePoll || status == PollStateStatus::initial ||
                          status == PollStateStatus::ended || status == PollStateStatus::aborted;
    // A running poll read again counts on: only the server's elapsed time moves its countdown.
    if (restarts)
        startTimerFor(poll);
    const int questions = int(poll.questions.size());
    update([&](PollState &s) {
        if (!samePoll) {
            s.selectedQuestionIndex = 0;
            s.savedQuestionWhenOutvote.reset();
            s.giveAnswerStatus = RequestInitial{};
        } else {
            // The new read may have fewer questions: a cursor at 4 with three questions left
            // becomes 2. For an empty list max() gives 0, which keeps the upper bound from falling
            // below the lower one.
            s.selectedQuestionIndex =
                std::clamp(s.selectedQuestionIndex, 0, std::max(0, questions - 1));
        }
        if (restarts)
            s.pollStateStatus = PollStateStatus::started;
        s.statePoll = std::move(poll);
        s.abortPollStatus = RequestInitial{};
    });
}

void PollBloc::startTimerFor(const PollEntity &poll, int elapsed)
{
    // No timer, zero or a negative value means a poll without a time limit, so no countdown is
    // raised.
    if (!poll.settings.timer || *poll.settings.timer <= 0)
        return;
    // A poll whose time is over counts nothing down.
    raise(effect::StartTimer{std::max(0, *poll.settings.timer - elapsed)});
}

void PollBloc::follow()
{
    if (m_following)
        return; // the stream takes one listener: the first goes on hearing it
    // Without a stream m_following stays false, so the next successful connect tries again.
    const auto stream = m_useCases.watch();
    if (!stream)
        return;
    // The flag holds what listen() returned, and the last callback clears it, after which follow()
    // may listen once more.
    m_following = (*stream)->listen(
        this, [this](const PollStreamItem &item) { reduce(item); },
        [this] { m_following = false; });
}

void PollBloc::reduce(const PollStreamItem &item)
{
    if (isClosed())
        return;
    // The resume marker carries no notice, so it has to be handled before std::get, which would
    // throw on it.
    if (std::holds_alternative<PollChannelResumed>(item)) {
        detach(rereadRunningPoll(), u"PollBloc: reading the running poll again"_s);
        return;
    }
    const auto &notification = std::get<models::PollNotificationModel>(item);
    std::visit(overloaded{
                   [](const pn::AnswerGave &) {},
                   [this](const pn::PollStarted &started) {
                       if (!started.payload)
                           return;
                       // Set ahead of take(), which leaves the id alone while the channel is
                       // followed, and set even when this user is not admitted, so that the later
                       // end is booked to the right poll.
                       m_channelPollId = started.payload->id;
                       take(models::toPollEntityWithSettings(*started.payload));
                   },
                   [this](const pn::PollUpdate &progress) {
                       if (!progress.payload)
                           return;
                       const auto &shown = state().statePoll;
                       const bool shownPoll = shown && shown->id == progress.payload->id;
                       // This poll was already judged by take() and is not on the card, so its
                       // progress would only cause a useless read on each notice.
                       if (!shownPoll && progress.payload->id == m_channelPollId)
                           return; // the running poll, outside this user's audience
                       // Progress that arrives late for an ended poll must not make it the
                       // channel's poll again.
                       if (m_endedPolls.contains(progress.payload->id))
                           return;
                       // Told on each (re)subscribe: where the channel stands.
                       m_channelPollId = progress.payload->id;
                       // Kept for rereadRunningPoll(), which applies it once the poll itself has
                       // been read.
                       m_lastUpdate = *progress.payload;
                       if (!shownPoll) {
                           // A poll that started before the channel was joined: read it, then its
                           // progress applies.
                           detach(rereadRunningPoll(), u"PollBloc: reading a poll joined late"_s);
                           return;
                       }
                       applyUpdate(*progress.payload);
                   },
                   [this](const pn::VoteUpdated &votes) {
                       if (!showsChannelPoll())
                           return; // another poll's tallies: its question ids may be the same
                       update([&](PollState &s) {
                           if (!s.statePoll)
                               return;
                           // Matched by question id, and a tally for an unknown question is
                           // skipped. An answer missing from the map drops to 0 votes here.
                           for (const auto &tally : votes.payload) {
                               PollQuestionEntity *question =
                                   questionWithId(*s.statePoll, tally.questionId);
                               if (!question)
                                   continue;
                               question->totalVotes = tally.totalVotes;
                               question->totalVotedUsers = tally.totalVotedUsers;
                               for (auto &answer : question->answers)
                                   answer.votes = tally.answerConfigIdToVote.value(answer.id, 0);
                           }
                       });
                   },
                   [this](const pn::GiveAnswerResponse &response) {
                       if (!response.payload || !showsChannelPoll())
                           return;
                       const auto &tally = *response.payload;
                       update([&](PollState &s) {
                           if (!s.statePoll)
                               return;
                           PollQuestionEntity *question =
                               questionWithId(*s.statePoll, tally.questionId);
                           if (!question)
                               return;
                           question->totalVotes = tally.totalVotes;
                           question->totalVotedUsers = tally.totalVotedUsers;
                           // Unlike in VoteUpdated, an answer that the map does not name keeps its
                           // earlier count.
                           for (auto &answer : question->answers)
                               if (tally.answerConfigIdToVote.contains(answer.id))
                                   answer.votes = tally.answerConfigIdToVote.value(answer.id);
                       });
                   },
                   [this](const pn::PollAborted &) { finishChannelPoll(PollStateStatus::aborted); },
                   [this](const pn::PollEnded &) { finishChannelPoll(PollStateStatus::ended); },
               },
               notification);
}

void PollBloc::finishChannelPoll(PollStateStatus how)
{
    // Every end adds to the meeting's past polls; only the shown poll's end changes the card.
    add(event::GetPollsIds{});
    // From now on take() drops a read of this poll that was under way when the end came.
    if (!m_channelPollId.isEmpty())
        m_endedPolls.insert(m_channelPollId);
    // An abort does not override an end already shown, but an end after an abort does change the
    // status to ended.
    if (!showsChannelPoll() ||
        (how == PollStateStatus::aborted && state().pollStateStatus == PollStateStatus::ended))
        return;
    update([how](PollState &s) { s.pollStateStatus = how; });
}

void PollBloc::applyUpdate(const models::PollUpdateModel &progress)
{
    const PollState &current = state();
    // The id is tested here too, because rereadRunningPoll() passes the kept progress whatever
    // poll it has just read.
    if (!current.statePoll || current.statePoll->id != progress.id)
        return; // another poll's progress, or none is shown
    PollEntity poll = *current.statePoll;
    for (const auto &told : progress.questions) {
        PollQuestionEntity *question = questionWithId(poll, told.id);
        if (!question)
            continue;
        // The server's record wins over local marks: an answer is selected exactly when it is
        // among those given, so a choice not yet sent is lost for the questions named here.
        // Questions that the progress does not name stay as they are.
        for (auto &answer : question->answers) {
            answer.votes = told.vote.answerConfigIdToVote.value(answer.id, 0);
            answer.isSelected =
                std::ranges::any_of(told.answers, [&](const models::PollGivenAnswerModel &given) {
                    return given.id == answer.id;
                });
        }
        question->isAnswered = !told.answers.isEmpty();
        question->totalVotes = told.vote.totalVotes;
        question->totalVotedUsers = told.vote.totalVotedUsers;
    }
    // With a timer of 300 and 120 elapsed, the countdown starts again at 180; with 350 elapsed it
    // starts at 0. Without an elapsed time the running countdown is left alone.
    if (progress.elapsedTime)
        startTimerFor(poll, *progress.elapsedTime);
    // The user is taken to the first open question, or to the first one of all when none is open.
    const int cursor = firstUnanswered(poll.questions);
    update([&](PollState &s) {
        s.statePoll = std::move(poll);
        s.selectedQuestionIndex = cursor;
    });
}

QCoro::Task<> PollBloc::rereadRunningPoll()
{
    // What happened while the channel was away is read again; the server's progress follows.
    const auto alive = m_alive;
    // Connecting again is the way to read the running poll here; a failed read leaves everything
    // as it was.
    auto connecting = m_useCases.connect(state().roomId);
    const auto connected = co_await connecting;
    if (!*alive || isClosed() || !connected)
        co_return;
    const PollStateStatus status = state().pollStateStatus;
    if (!*connected) {
        // No poll is running, so the votes and ends that follow must not be counted for the old
        // one.
        m_channelPollId.clear();
        // The poll ended meanwhile: a stopped poll is no running poll.
        if (state().statePoll && status != PollStateStatus::ended &&
            status != PollStateStatus::aborted && status != PollStateStatus::initial) {
            // The end notice was missed, so the past polls are asked for here, as
            // finishChannelPoll() would have done.
            add(event::GetPollsIds{});
            update([](PollState &s) { s.pollStateStatus = PollStateStatus::ended; });
        }
        co_return;
    }
    take(**connected);
    // Applied after take(), since applyUpdate() needs the poll to be shown; it ignores progress
    // kept from a different poll.
    if (m_lastUpdate)
        applyUpdate(*m_lastUpdate);
}

void PollBloc::onNextQuestion(const event::NextQuestion &)
{
    const PollState &s = state();
    const int count = s.statePoll ? int(s.statePoll->questions.size()) : 0;
    // With three questions the cursor stops at 2. Without a poll the count is 0, so this returns
    // as well.
    if (s.selectedQuestionIndex + 1 >= count)
        return;
    update([](PollState &next) {
        restoreSaved(next);
        next.selectedQuestionIndex += 1;
        // Cleared only after restoreSaved() has read it; left set, it would overwrite a later
        // choice on that question at the next move.
        next.savedQuestionWhenOutvote.reset();
    });
}

void PollBloc::onPreviousQuestion(const event::PreviousQuestion &)
{
    // Also ends the call when there is no poll and the cursor is still 0.
    if (state().selectedQuestionIndex <= 0)
        return;
    update([](PollState &next) {
        restoreSaved(next);
        next.selectedQuestionIndex -= 1;
        next.savedQuestionWhenOutvote.reset();
    });
}

void PollBloc::onChangeAnswer(const event::ChangeAnswer &change)
{
    update([&](PollState &s) {
        PollQuestionEntity *question = currentQuestion(s);
        if (!question)
            return;
        // In a single-choice question with A selected, a tap on B selects B and clears A, and a
        // second tap on B leaves nothing selected. With several answers allowed, only the tapped
        // one changes.
        for (auto &answer : question->answers) {
            if (answer.id == change.answer.id)
                answer.isSelected = !answer.isSelected;
            else if (!question->isMultiAnswersType)
                answer.isSelected = false;
        }
    });
}

void PollBloc::onOutvote(const event::Outvote &)
{
    update([](PollState &s) {
        PollQuestionEntity *question = currentQuestion(s);
        if (!question)
            return;
        // Copied before the marks are cleared, as this is what restoreSaved() brings back if the
        // user moves on without replying.
        s.savedQuestionWhenOutvote = *question;
        for (auto &answer : question->answers)
            answer.isSelected = false;
        // Counts as open again, so the search after the next reply can lead back to it.
        question->isAnswered = false;
    });
}

QCoro::Task<> PollBloc::onGiveAnswer(const event::GiveAnswer &give)
{
    // A copy, because asked points into it and the state may be replaced while the request is
    // under way.
    PollState snapshot = state();
    const PollQuestionEntity *asked = currentQuestion(snapshot);
    if (!asked)
        co_return;
    const QString pollId = snapshot.statePoll->id;
    const QString questionId = asked->id;
    QList<models::GivenAnswer> answers;
    for (const auto &answer : asked->answers)
        if (answer.isSelected)
            answers.append({answer.id, answer.id, std::nullopt});
    // Taken from the event before the wait, since the event is only a reference here.
    const bool moderator = isPollModerator(give.participantMeta);
    update([](PollState &s) { s.giveAnswerStatus = RequestLoading{}; });
    const auto alive = m_alive;
    auto giving = m_useCases.giveAnswer(pollId, questionId, answers);
    const FailureOr<Unit> given = co_await giving;
    if (!*alive || isClosed())
        co_return;
    if (!given) {
        // The cursor, the marks and the saved question stay, so the user can send the same reply
        // again.
        update([&](PollState &s) { s.giveAnswerStatus = RequestFailure{given.error()}; });
        co_return;
    }
    update([&](PollState &s) {
        // Another poll may have taken the card during the wait; this reply then changes neither
        // its cursor nor its status.
        if (!s.statePoll || s.statePoll->id != pollId)
            return;
        // Found by the id noted before the wait, as the cursor may stand elsewhere by now.
        if (PollQuestionEntity *question = questionWithId(*s.statePoll, questionId))
            question->isAnswered = true;
        const auto &questions = s.statePoll->questions;
        std::optional<int> next;
        // Looks forward from the cursor first, then back. With the cursor at 2 and questions 0 and
        // 3 open, 3 is next; with 0 and 1 open, the way back finds 1.
        for (int i = std::max(0, s.selectedQuestionIndex); i < questions.size() && !next; ++i)
            if (!questions[i].isAnswered)
                next = i;
        for (int i = std::min(s.selectedQuestionIndex, int(questions.size()) - 1); i >= 0 && !next;
             --i)
            if (!questions[i].isAnswered)
                next = i;
        // With nothing left open, a moderator goes on to the results. Others get the completed
        // state, unless they were looking at the results already.
        if (next)
            s.selectedQuestionIndex = *next;
        else
            s.pollStateStatus = moderator || s.pollStateStatus == PollStateStatus::showResults
                                    ? PollStateStatus::showResults
                                    : PollStateStatus::answeredOnAllQuestions;
        s.giveAnswerStatus = RequestSuccess{};
        s.savedQuestionWhenOutvote.reset();
    });
}

QCoro::Task<> PollBloc::onAbortPoll(const event::AbortPoll &)
{
    const QString pollId = state().statePoll ? state().statePoll->id : QString();
    // Clears the message of an earlier failed try before the new request goes out.
    update([](PollState &s) { s.abortPollStatus = RequestInitial{}; });
    const auto alive = m_alive;
    auto aborting = m_useCases.abort(pollId);
    const FailureOr<Unit> aborted = co_await aborting;
    if (!*alive || isClosed())
        co_return;
    // The end itself arrives as pollAborted; a request that did not go out is told.
    if (!aborted)
        update([&](PollState &s) { s.abortPollStatus = RequestFailure{aborted.error()}; });
}

void PollBloc::onClosePole(const event::ClosePole &)
{
    detach(m_useCases.close(), u"PollBloc: closing the poll connection"_s);
    // Dropped with the channel id, or old progress could be applied to a poll read after a new
    // connect. m_endedPolls stays, so polls already ended are still refused.
    m_lastUpdate.reset();
    m_channelPollId.clear();
    update([](PollState &s) {
        // Starts from a default state and carries over only the room ids, which later requests
        // read, and the list of past polls.
        PollState reset;
        reset.roomId = s.roomId;
        reset.roomSId = s.roomSId;
        reset.pollsIds = s.pollsIds;
        s = std::move(reset);
    });
}

QCoro::Task<> PollBloc::onGetPollResult(const event::GetPollResult &asked)
{
    update([](PollState &s) { s.getPollStatus = RequestLoading{}; });
    const auto alive = m_alive;
    auto getting = m_useCases.getPoll(asked.pollId);
    const FailureOr<PollEntity> result = co_await getting;
    if (!*alive || isClosed())
        co_return;
    update([&](PollState &s) {
        if (result) {
            s.getPollStatus = RequestSuccess{};
            // Stored apart from statePoll, so looking at a past poll does not disturb the one
            // running.
            s.pollResult = *result;
        } else {
            s.getPollStatus = RequestFailure{result.error()};
        }
    });
}

void PollBloc::onGetPollsIds(const event::GetPollsIds &)
{
    // The list shows what it has meanwhile: the quiet time is no loading.
    m_pollIdsTimer.start();
}

QCoro::Task<> PollBloc::requestPollIds()
{
    const auto alive = m_alive;
    auto asking = m_useCases.getPollIds(state().roomId, state().roomSId);
    const FailureOr<QStringList> ids = co_await asking;
    // The timer runs again if a GetPollsIds came during the wait. This answer, success or failure,
    // is then dropped in favour of the coming request.
    if (!*alive || isClosed() || m_pollIdsTimer.isActive())
        co_return; // a newer request is pending: it tells
    update([&](PollState &s) {
        if (ids) {
            s.getPollsIdsStatus = RequestSuccess{};
            s.pollsIds = *ids;
        } else {
            // The ids from the last successful request stay in the state beside the failure.
            s.getPollsIdsStatus = RequestFailure{ids.error()};
        }
    });
}

void PollBloc::onReturnToPoll(const event::ReturnToPoll &)
{
    // Changes the status alone; the poll, its marks and the cursor stay as they are.
    update([](PollState &s) { s.pollStateStatus = PollStateStatus::showResults; });
}

void PollBloc::onEndPoll(const event::EndPoll &)
{
    // Ends the poll on this user's card only: nothing is sent, and the poll is not entered in
    // m_endedPolls.
    update([](PollState &s) { s.pollStateStatus = PollStateStatus::ended; });
}

} // namespace kelvara::polls
