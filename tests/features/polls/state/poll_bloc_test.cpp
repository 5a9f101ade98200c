/*
 * Checks how PollBloc turns its events, the replies to its requests and the frames of the room's
 * channel into one PollState. The bloc is made at the first bloc() call, so a test can start a
 * poll or set a manual clock before it. Tests mostly start a poll, connect with a set of
 * permissions and wait on the state, since replies and frames arrive later through the event loop.
 * Countdown requests are gathered in m_timers instead of being run, and the server's own records
 * are read or changed under its mutex.
 */
#include "features/polls/state/poll_bloc.h"

#include "base/values/fields.h"
#include "features/polls/poll_stack.h"
#include "features/polls/state/poll_countdown.h"
#include "support/manual_clock.h"

#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

// The live poll holder over Bob's poll stack and the local backend; Alice starts polls over
// gRPC and `centrifuge` peers vote and moderate.
namespace kelvara::polls::testing {
namespace {

using namespace Qt::StringLiterals;
namespace ev = models::poll_event;
using Json = nlohmann::ordered_json;
using models::ParticipantMeta;
using models::PollState;
using models::PollStateStatus;
using Permission = models::ParticipantPermissions;

// The channel belongs to the room and not to one poll, so notices of a poll that is not meant for
// Bob reach him too.
const std::string kChannel = std::string("poll:") + seed::freeRoom;

ParticipantMeta withPermissions(QList<Permission> permissions)
{
    ParticipantMeta meta;
    meta.permissions = std::move(permissions);
    return meta;
}
// Permissions are what sets these roles apart. The moderator cannot share audio or video here, so
// an admission of his does not come from being a speaker.
const ParticipantMeta kListener = withPermissions({Permission::sendChat});
const ParticipantMeta kSpeaker =
    withPermissions({Permission::sendChat, Permission::shareAudio, Permission::shareVideo});
const ParticipantMeta kModerator = withPermissions(
    {Permission::sendChat, Permission::moderateRoom, Permission::modifyPermissions});

class PollBlocTest : public PollStackFixture {
protected:
    void TearDown() override
    {
        // The bloc goes before the repository under it. The countdown is a shared instance that
        // outlives the test, so a count left running would reach the next one.
        m_bloc.reset();
        PollCountdown::instance().stop();
        PollStackFixture::TearDown();
    }

    PollBloc &bloc()
    {
        // Made once and kept until it is reset; a test that resets m_bloc gets a new one from the
        // next call.
        if (!m_bloc) {
            PollRepository &r = *m_repository;
            m_bloc = std::make_unique<PollBloc>(
                PollUseCases{ConnectPollServiceUseCase(r), ClosePollConnectionUseCase(r),
                             WatchPollEventsUseCase(r), GivePollAnswerUseCase(r),
                             AbortPollUseCase(r), GetPollUseCase(r), GetPollIdsUseCase(r)});
            // Registered before Init, so that no early effect is missed. StartTimer is the one
            // kind expected here: std::get throws on another.
            m_bloc->effects(&m_context, [this](const models::PollEffect &e) {
                m_timers.push_back(std::get<models::poll_effect::StartTimer>(e).timer);
            });
            m_bloc->add(ev::Init{room(), u"sid-1"_s});
        }
        return *m_bloc;
    }

    bool waitFor(const std::function<bool(const PollState &)> &done)
    {
        // Runs the event loop until the predicate holds and returns false when the time is up. A
        // predicate that reads through statePoll needs a poll in the state already, since the
        // optional is not checked.
        return QTest::qWaitFor([&] { return done(bloc().state()); },
                               kelvara::testing::kStateWaitMs);
    }
    static bool isStarted(const PollState &s)
    {
        return s.pollStateStatus == PollStateStatus::started;
    }

    // Connects Bob and waits until the holder follows the channel (its first pollUpdate, or
    // the started state when a poll runs).
    void connect(const ParticipantMeta &as, bool pollRuns = true)
    {
        // Without a poll to start, the state shows no sign of the connect, so the subscribe
        // command seen by the server is waited for instead. A failed ASSERT leaves this helper
        // only; the test goes on.
        bloc().add(ev::Connect{room(), as});
        if (pollRuns)
            ASSERT_TRUE(waitFor(isStarted));
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return !server().commandsOf("subscribe").empty(); },
                                        kelvara::testing::kStateWaitMs));
    }

    const models::PollQuestionEntity &question(int index) const
    {
        // Goes to m_bloc directly, so the bloc must have been made and hold a poll. The reference
        // points into the state and should not be kept across an event.
        return m_bloc->state().statePoll->questions.at(index);
    }
    models::PollAnswerEntity option(int questionIndex, int answerIndex) const
    {
        // A copy, so the event built from it does not depend on the state it is about to change.
        return question(questionIndex).answers.at(answerIndex);
    }
    QList<bool> selection(int index) const
    {
        QList<bool> selected;
        for (const auto &answer : question(index).answers)
            selected.append(answer.isSelected);
        return selected;
    }
    bool answer(const ParticipantMeta &as = kListener)
    {
        // The wait for a settled status relies on GiveAnswer setting RequestLoading before add
        // returns; otherwise the result of an earlier answer would be taken for this one. EXPECT
        // is used because ASSERT cannot stand in a function that returns a value. The permissions
        // matter for the last open question, after which a moderator sees the results and a
        // listener does not.
        bloc().add(ev::GiveAnswer{as});
        EXPECT_TRUE(waitFor([](const PollState &s) {
            return !std::holds_alternative<RequestLoading>(s.giveAnswerStatus) &&
                   !std::holds_alternative<RequestInitial>(s.giveAnswerStatus);
        }));
        return std::holds_alternative<RequestSuccess>(bloc().state().giveAnswerStatus);
    }
    void broadcast(const Json &frame) { server().broadcast(kChannel, frame); }

    QObject m_context;
    std::unique_ptr<PollBloc> m_bloc;
    // The seconds of the StartTimer effects in order of arrival, so the tests can check both how
    // often and from where a countdown starts.
    std::vector<int> m_timers;
};

TEST_F(PollBlocTest, WithoutARunningPollItListensAndStartsWithTheNextPoll)
{
    connect(kListener, false);
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::initial);
    EXPECT_FALSE(bloc().state().statePoll.has_value());
    const std::string poll = startPoll({{"q1", {"a", "b"}}}, false, 90);
    ASSERT_TRUE(waitFor(isStarted));
    EXPECT_EQ(bloc().state().statePoll->id, QString::fromStdString(poll));
    ASSERT_FALSE(m_timers.empty());
    EXPECT_EQ(m_timers.front(), 90);
    const QString tokenCall = u"/kelvara.v1.PollService/GetSubscriptionToken"_s;
    // The count before the second connect tells its token reply from the earlier one. The vote is
    // sent after that reply, so it can be heard only if a listener is still in place.
    const int reads = repliesFrom(tokenCall);
    bloc().add(ev::Connect{room(), kListener}); // the meeting says a poll started
    ASSERT_TRUE(QTest::qWaitFor([&] { return repliesFrom(tokenCall) > reads; },
                                kelvara::testing::kStateWaitMs));
    auto voter = peer("voter-1");
    ASSERT_TRUE(peerAnswers(*voter, poll, "q1", {u"b"_s}));
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return s.statePoll->questions[0].answers[1].votes == 1;
    })) << "a second connect keeps the one listener";
}

TEST_F(PollBlocTest, AnswersSingleAndMultipleQuestionsAndMovesTheCursor)
{
    startPoll({{"q1", {"a", "b"}}, {"q2", {"c", "d", "e"}, true}, {"q3", {"f", "g"}}});
    connect(kListener);
    // A second choice in a single question replaces the first, and choosing the same option again
    // clears it. That leaves q1 open and without a choice for the steps below.
    bloc().add(ev::ChangeAnswer{option(0, 0)});
    bloc().add(ev::ChangeAnswer{option(0, 1)});
    EXPECT_EQ(selection(0), (QList<bool>{false, true})) << "one option in a single question";
    bloc().add(ev::ChangeAnswer{option(0, 1)});
    EXPECT_EQ(selection(0), (QList<bool>{false, false}));
    bloc().add(ev::NextQuestion{});
    bloc().add(ev::ChangeAnswer{option(1, 0)});
    bloc().add(ev::ChangeAnswer{option(1, 2)});
    EXPECT_EQ(selection(1), (QList<bool>{true, false, true})) << "several in a multiple one";
    bloc().add(ev::NextQuestion{});
    bloc().add(ev::ChangeAnswer{option(2, 1)});
    // Answers the last question first. The search for an open one finds none after index 2, so it
    // goes back to the nearest before it: 1, and after the next answer 0.
    ASSERT_TRUE(answer());
    EXPECT_TRUE(question(2).isAnswered);
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 1)
        << "nothing open after the last: the last open one before it";
    EXPECT_EQ(selection(1), (QList<bool>{true, false, true})) << "its choice is kept";
    ASSERT_TRUE(answer());
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 0);
    bloc().add(ev::ChangeAnswer{option(0, 0)});
    ASSERT_TRUE(answer());
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::answeredOnAllQuestions);
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 0) << "all answered: the cursor stays";
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return s.statePoll->questions[0].answers[0].votes == 1;
    })) << "the server's response counts the vote";
    {
        // The choices are a reference into the server's state, hence the lock over the whole
        // block. Options 0 and 2 of c, d, e were chosen, so the server must hold c and e.
        std::scoped_lock lock(state().mutex);
        const auto &mine = state().pollRuns.begin()->second.choices.at(seed::bobId);
        EXPECT_EQ(mine.at("q2"), (std::vector<std::string>{"c", "e"}));
    }
    // The cursor still moves once everything is answered: 0 to 1, 1 to 2, and the third step stays
    // at 2.
    bloc().add(ev::NextQuestion{});
    bloc().add(ev::NextQuestion{});
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 2);
    bloc().add(ev::NextQuestion{});
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 2) << "no question after the last";
}

TEST_F(PollBlocTest, AModeratorWhoAnsweredEverythingSeesTheResults)
{
    startPoll({{"q1", {"a", "b"}}});
    connect(kModerator);
    bloc().add(ev::ChangeAnswer{option(0, 0)});
    ASSERT_TRUE(answer(kModerator));
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::showResults);
    // Both events change the state at once, with no word from the server, and the way back leads
    // to the results instead of the open questions.
    bloc().add(ev::EndPoll{});
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::ended);
    bloc().add(ev::ReturnToPoll{});
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::showResults);
}

TEST_F(PollBlocTest, AChangedDecisionGoesOutOnlyWhenThePollAllowsIt)
{
    // Both rounds use one bloc, so a round has to end its poll and close the connection before the
    // next one starts.
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "change allowed" : "no change allowed");
        const std::string poll = startPoll({{"q1", {"a", "b"}}, {"q2", {"c", "d"}}}, allowed);
        connect(kListener);
        bloc().add(ev::ChangeAnswer{option(0, 0)});
        ASSERT_TRUE(answer());
        // The answer moved the cursor on to q2, so one step back is needed before Outvote, which
        // reopens the question under the cursor.
        bloc().add(ev::PreviousQuestion{});
        bloc().add(ev::Outvote{});
        EXPECT_FALSE(question(0).isAnswered);
        bloc().add(ev::NextQuestion{});
        EXPECT_TRUE(question(0).isAnswered) << "leaving without a reply restores the choice";
        EXPECT_EQ(selection(0), (QList<bool>{true, false}));
        bloc().add(ev::PreviousQuestion{});
        bloc().add(ev::Outvote{});
        bloc().add(ev::ChangeAnswer{option(0, 1)});
        // The new choice goes to the server in both rounds, and its reply decides. When the change
        // is allowed the vote moves, from 1 and 0 to 0 and 1, and is not added to the old one.
        EXPECT_EQ(answer(), allowed);
        if (allowed) {
            ASSERT_TRUE(waitFor([](const PollState &s) {
                return s.statePoll->questions[0].answers[1].votes == 1 &&
                       s.statePoll->questions[0].answers[0].votes == 0;
            }));
        } else {
            EXPECT_TRUE(std::holds_alternative<RequestFailure>(bloc().state().giveAnswerStatus));
            EXPECT_FALSE(question(0).isAnswered) << "a refused answer is no answer";
        }
        server().polls().endPoll(poll);
        ASSERT_TRUE(waitFor(
            [](const PollState &s) { return s.pollStateStatus == PollStateStatus::ended; }));
        // Waiting for the connection to go keeps the second round from meeting what is left of the
        // first.
        bloc().add(ev::ClosePole{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return server().connectionCount() == 0; },
                                    kelvara::testing::kStateWaitMs));
    }
}

TEST_F(PollBlocTest, OnlyModeratorsAbortAndTheEndIsHeardByAll)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    connect(kListener);
    // The bloc sends the request even for a listener; the refusal comes from the server and leaves
    // the poll running.
    bloc().add(ev::AbortPoll{});
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return std::holds_alternative<RequestFailure>(s.abortPollStatus);
    })) << "the server refuses Bob, and that is told";
    EXPECT_TRUE(isStarted(bloc().state()));

    auto alice = peer(seed::aliceId);
    // Alice sends her abort over the channel as a peer, so Bob learns of it from the notice and
    // not from a request of his own.
    ASSERT_TRUE(alice->call(
        u"publish"_s,
        {{u"channel"_s, QString::fromStdString(kChannel)},
         {u"data"_s,
          QJsonObject{{u"type"_s, u"abortPollRequest"_s},
                      {u"payload"_s, QJsonObject{{u"pollId"_s, QString::fromStdString(poll)}}},
                      {u"runtimeType"_s, u"abortPoll"_s}}}}));
    ASSERT_TRUE(
        waitFor([](const PollState &s) { return s.pollStateStatus == PollStateStatus::aborted; }));
    // The ids are read after five seconds of quiet, which is why this wait is given ten.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return callsTo(u"/kelvara.v1.PollService/GetPolls"_s) > 0; }, 10'000))
        << "the poll ids are asked for again after their quiet time";
    broadcast({{"type", "pollEnded"}, {"payload", Json::object()}});
    ASSERT_TRUE(
        waitFor([](const PollState &s) { return s.pollStateStatus == PollStateStatus::ended; }));
    // The vote goes out last as a marker: frames of one channel arrive in order, so once the 7 is
    // in the state, the late abort has been handled too. Votes are still counted after the end,
    // but the status no longer changes.
    broadcast({{"type", "pollAborted"}, {"payload", Json::object()}});
    broadcast({{"type", "answerGave"}, {"payload", Json::object()}});
    broadcast({{"type", "voteUpdated"},
               {"payload",
                Json::array({Json{{"questionId", "q1"}, {"answerConfigIdToVote", {{"a", 7}}}}})}});
    ASSERT_TRUE(waitFor(
        [](const PollState &s) { return s.statePoll->questions[0].answers[0].votes == 7; }));
    EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::ended)
        << "an ended poll stays ended";
}

TEST_F(PollBlocTest, OnlyTheAudienceAndModeratorsFollowAPoll)
{
    struct Case {
        const char *who;
        ParticipantMeta meta;
        std::vector<kelvara::v1::RoomPermission> audience;
        bool admitted;
    };
    // Holding one of the audience's permissions is not enough. The speaker can send chat as well,
    // yet a poll for chat alone passes him by, while a listener is admitted both there and to the
    // wider audience. The moderator gets in whatever the audience.
    const Case cases[] = {
        {"a speaker, listeners' poll", kSpeaker, {kelvara::v1::ROOM_PERMISSION_SEND_CHAT}, false},
        {"a listener, listeners' poll", kListener, {kelvara::v1::ROOM_PERMISSION_SEND_CHAT}, true},
        {"a moderator outside", kModerator, {kelvara::v1::ROOM_PERMISSION_SEND_CHAT}, true},
        {"a listener, speakers' poll",
         kListener,
         {kelvara::v1::ROOM_PERMISSION_SEND_CHAT, kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO,
          kelvara::v1::ROOM_PERMISSION_SHARE_VIDEO},
         true},
    };
    for (const auto &[who, meta, audience, admitted] : cases) {
        SCOPED_TRACE(who);
        const std::string poll = startPoll({{"q1", {"a", "b"}}}, false, 0, audience);
        // Not through connect(), because whether the poll starts for Bob is what the case decides.
        bloc().add(ev::Connect{room(), meta});
        if (admitted) {
            ASSERT_TRUE(waitFor(isStarted));
        } else {
            // The channel is followed all the same (what passes by is in the next test).
            ASSERT_TRUE(QTest::qWaitFor([&] { return !server().commandsOf("subscribe").empty(); },
                                        kelvara::testing::kStateWaitMs));
            EXPECT_EQ(bloc().state().pollStateStatus, PollStateStatus::initial);
            EXPECT_FALSE(bloc().state().statePoll.has_value());
        }
        server().polls().endPoll(poll);
        // A new bloc and a closed connection for the next case. The disconnect is waited for, so
        // that the next connect does not run into it.
        m_bloc.reset();
        QCoro::waitFor(m_service->disconnect());
    }
}

TEST_F(PollBlocTest, AStartedPollIsAdmittedAsAConnectIsAndStartsAtItsFirstQuestion)
{
    const std::vector<kelvara::v1::RoomPermission> listeners = {
        kelvara::v1::ROOM_PERMISSION_SEND_CHAT};
    const std::vector<kelvara::v1::RoomPermission> speakers = {
        kelvara::v1::ROOM_PERMISSION_SEND_CHAT, kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO};
    const std::string first =
        startPoll({{"q1", {"a"}}, {"q2", {"b"}}, {"q3", {"c"}}}, false, 0, speakers);
    connect(kSpeaker);
    // Moves the cursor to the last of three questions. The later poll has one question, so a
    // cursor kept at 2 would point past its end.
    bloc().add(ev::NextQuestion{});
    bloc().add(ev::NextQuestion{});
    ASSERT_EQ(bloc().state().selectedQuestionIndex, 2);
    server().polls().endPoll(first);
    ASSERT_TRUE(
        waitFor([](const PollState &s) { return s.pollStateStatus == PollStateStatus::ended; }));

    // Started and ended before the wait, so its notices lie in the channel ahead of the third
    // poll's. Had it been admitted, its 30 would stand in m_timers before the 60. The first poll
    // has no time limit and adds no entry.
    const std::string second = startPoll({{"x1", {"y"}}}, false, 30, listeners);
    server().polls().endPoll(second);
    startPoll({{"z1", {"w"}}}, false, 60, speakers);
    ASSERT_TRUE(waitFor(isStarted));
    EXPECT_EQ(m_timers, std::vector<int>{60}) << "a speaker is no listener: that poll passed by";
    EXPECT_EQ(bloc().state().statePoll->questions.size(), 1);
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 0) << "a new poll starts at its first question";
}

TEST_F(PollBlocTest, APollOutsideTheAudienceLeavesNothingOnTheNextOne)
{
    // The listeners' poll passes Bob by, a speaker: its progress, votes and end arrive all the
    // same, and its question ids are the next poll's.
    const std::string outside =
        startPoll({{"q1", {"a", "b"}}}, false, 0, {kelvara::v1::ROOM_PERMISSION_SEND_CHAT});
    // A poll is running, but it is not for a speaker, so there is no started state to wait for and
    // the subscription has to do.
    connect(kSpeaker, false);
    auto voter = peer("voter-1");
    ASSERT_TRUE(peerAnswers(*voter, outside, "q1", {u"a"_s}));
    server().polls().endPoll(outside);

    std::vector<PollStateStatus> statuses;
    // The watch reports the current value first, which is why the list below begins with initial.
    // It is set after the outside poll's end was sent, so an ended state caused by that poll would
    // show up here.
    bloc().watch(&m_context, &PollState::pollStateStatus,
                 [&](PollStateStatus status) { statuses.push_back(status); });
    const std::string poll = startPoll(
        {{"q1", {"a", "b"}}}, false, 60,
        {kelvara::v1::ROOM_PERMISSION_SEND_CHAT, kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO});
    // The new poll now reaches the bloc twice, by the channel's notice and by this connect. It
    // must still start once, with one status change and one timer.
    bloc().add(ev::Connect{room(), kSpeaker}); // the meeting says a poll started
    ASSERT_TRUE(waitFor([&](const PollState &s) {
        return isStarted(s) && s.statePoll->id == QString::fromStdString(poll);
    }));
    // Both polls have an option a under q1, and the outside one got a vote on it. A tally matched
    // by question id alone would show 1 here.
    EXPECT_EQ(option(0, 0).votes, 0) << "the other poll's tally stays out";
    ASSERT_TRUE(peerAnswers(*voter, poll, "q1", {u"b"_s}));
    ASSERT_TRUE(waitFor(
        [](const PollState &s) { return s.statePoll->questions[0].answers[1].votes == 1; }));
    EXPECT_EQ(statuses, (std::vector{PollStateStatus::initial, PollStateStatus::started}))
        << "the card neither ends nor comes again";
    EXPECT_EQ(m_timers, std::vector<int>{60}) << "the countdown starts once";
}

TEST_F(PollBlocTest, AResumedChannelReadsThePollAgainWithTheServersProgress)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}, {"q2", {"c", "d"}}}, false, 600);
    connect(kListener);
    // Answering q1 moves the cursor to q2, so the 0 expected below shows that the new read places
    // the cursor again.
    bloc().add(ev::ChangeAnswer{option(0, 1)});
    ASSERT_TRUE(answer());
    {
        // What the server keeps of Bob's choices, changed while the channel is away.
        std::scoped_lock lock(state().mutex);
        state().pollRuns[poll].choices[seed::bobId]["q2"] = {"d"};
    }
    const auto timersBefore = m_timers.size();
    // The server ends the subscription, and the bloc has to come back by itself. No event or frame
    // mentions Bob's answer to q2, so it can reach the state only by reading the poll again.
    server().unsubscribe(seed::bobId, kChannel, 2000);
    ASSERT_TRUE(waitFor([](const PollState &s) { return s.statePoll->questions[1].isAnswered; }));
    EXPECT_EQ(selection(1), (QList<bool>{false, true}));
    EXPECT_EQ(selection(0), (QList<bool>{false, true}));
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 0) << "all answered: the first question";
    // The new read asks for the countdown again. The time left is the 600 less what has passed on
    // the server, so it can be equal but not higher.
    ASSERT_GT(m_timers.size(), timersBefore);
    EXPECT_LE(m_timers.back(), 600) << "the countdown goes on from the server's elapsed time";

    {
        // The poll stopped without a word on the channel.
        std::scoped_lock lock(state().mutex);
        state().rooms[seed::freeRoom].activePollId.reset();
        state().pollRuns[poll].active = false;
    }
    // No frame told of the stop, so the bloc must find out when it connects again and sees that no
    // poll is active.
    server().dropConnections();
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return s.pollStateStatus == PollStateStatus::ended;
    })) << "a stopped poll is no running poll";
}

TEST_F(PollBlocTest, PollIdsAreAskedForOnceAfterAQuietTimeAndTheListStandsMeanwhile)
{
    // Set before the bloc is made, so the quiet time runs on this clock and not on the real one.
    kelvara::testing::ManualClock clock;
    startPoll({{"q1", {"a"}}});
    bloc();
    // Requests come at 0, 1 and 2 s, and each starts the quiet time again. The clock then stands
    // at 3 s; 3999 ms more make 6.999 s, still short of 2 + 5, and the last millisecond completes
    // it. The status stays initial meanwhile, so the list is not shown as loading.
    for (int i = 0; i < 3; ++i) {
        bloc().add(ev::GetPollsIds{});
        EXPECT_TRUE(std::holds_alternative<RequestInitial>(bloc().state().getPollsIdsStatus));
        clock.advance(1s);
    }
    EXPECT_EQ(callsTo(u"/kelvara.v1.PollService/GetPolls"_s), 0);
    clock.advance(3999ms);
    EXPECT_EQ(callsTo(u"/kelvara.v1.PollService/GetPolls"_s), 0);
    clock.advance(1ms);
    // The clock is set by hand, but the reply comes over the real connection and has to be waited
    // for.
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return std::holds_alternative<RequestSuccess>(s.getPollsIdsStatus);
    }));
    EXPECT_EQ(callsTo(u"/kelvara.v1.PollService/GetPolls"_s), 1);
    EXPECT_EQ(bloc().state().pollsIds.size(), 2);

    bloc().add(ev::ClosePole{});
    EXPECT_EQ(bloc().state().pollsIds.size(), 2) << "closing keeps the meeting's polls";
    EXPECT_EQ(bloc().state().roomId, room());
}

TEST_F(PollBlocTest, TheCountdownTicksEachSecondAndStopsAtZero)
{
    kelvara::testing::ManualClock clock;
    PollCountdown &countdown = PollCountdown::instance();
    int told = 0;
    // Declared after told and so destroyed before it. That cuts the connection to the shared
    // countdown, which would otherwise go on calling a lambda with a dead reference.
    QObject listener;
    QObject::connect(&countdown, &PollCountdown::changed, &listener, [&] { ++told; });
    countdown.start(3);
    EXPECT_EQ(countdown.remaining(), 3);
    clock.advance(1s);
    EXPECT_EQ(countdown.remaining(), 2);
    // Five seconds pass but two are left, so it tells of 1 and 0 and then stops. With the start
    // and the first second that makes four.
    clock.advance(5s);
    EXPECT_EQ(countdown.remaining(), 0);
    EXPECT_FALSE(countdown.isRunning());
    EXPECT_EQ(told, 4) << "the start and each second down to 0";
    // Zero reached by counting is kept as 0, whereas a start at zero or below leaves no value at
    // all and clears the 0 from before.
    for (const int over : {0, -30}) {
        countdown.start(over);
        EXPECT_EQ(countdown.remaining(), std::nullopt) << "a time that is over counts nothing down";
        EXPECT_FALSE(countdown.isRunning());
    }
    countdown.start(10);
    countdown.stop();
    EXPECT_EQ(countdown.remaining(), std::nullopt);
}

TEST_F(PollBlocTest, OddNoticesAreReadOrDroppedWithoutHarm)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}, {"q2", {"c"}}}, false, 60);
    connect(kListener);
    // Moves the cursor off 0, so the new polls below have something to set back.
    bloc().add(ev::NextQuestion{});
    const QString id = QString::fromStdString(poll);
    const auto votes = [](Json counts) {
        return Json{{"type", "voteUpdated"},
                    {"payload", Json::array({Json{{"questionId", "q1"},
                                                  {"answerConfigIdToVote", std::move(counts)},
                                                  {"totalVotes", 2}}})}};
    };
    // Unknown questions and options change nothing; a missing count is 0.
    broadcast({{"type", "voteUpdated"},
               {"payload", Json::array({Json{{"questionId", "q404"},
                                             {"answerConfigIdToVote", {{"a", 9}}}}})}});
    // Names an unknown option and leaves out a. The total of 2 serves as the marker that this
    // frame, and the one for q404 before it, have been read.
    broadcast(votes({{"zz", 4}, {"b", 2}}));
    ASSERT_TRUE(
        waitFor([](const PollState &s) { return s.statePoll->questions[0].totalVotes == 2; }));
    EXPECT_EQ(option(0, 0).votes, 0);
    EXPECT_EQ(option(0, 1).votes, 2);
    // A count beyond int is unreadable: the frame is dropped.
    broadcast(votes({{"a", 3'000'000'000LL}}));
    // The elapsed time above the timer: the countdown does not start.
    broadcast({{"type", "pollUpdate"},
               {"payload",
                {{"id", poll},
                 {"elapsedTime", 75},
                 {"questions", Json::array({Json{{"id", "q9"}, {"vote", Json::object()}}})}}}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_timers.size() == 3; }, kelvara::testing::kStateWaitMs))
        << "the connect's 60 s, the subscribe's progress and this one";
    // 60 less 75 is -15, but the effect carries 0, which the countdown takes as nothing to count.
    EXPECT_EQ(m_timers.back(), 0);
    // Had the oversized frame been read even in part, b, which it does not name, would have
    // dropped to 0. The unknown q9 in the progress changes nothing either.
    EXPECT_EQ(option(0, 1).votes, 2);
    // A new poll without questions, then one of fifty: the cursor fits each.
    Json fifty = Json::array();
    for (int i = 0; i < 50; ++i)
        fifty.push_back({{"id", "n" + std::to_string(i)},
                         {"answers", Json::array({Json{{"id", "o"}, {"answer", "O"}}})}});
    // The empty poll comes first, so NextQuestion is tried with nothing to move to and the cursor
    // must stay at 0. With fifty questions the same event moves it to 1, the value checked after
    // the loop.
    for (const Json &questions : {Json::array(), fifty}) {
        broadcast({{"type", "pollStarted"},
                   {"payload",
                    {{"id", "poll-new-" + std::to_string(questions.size())},
                     {"ownerId", seed::aliceId},
                     {"questions", questions},
                     {"settings", Json::object()}}}});
        ASSERT_TRUE(waitFor([&](const PollState &s) {
            return s.statePoll->questions.size() == qsizetype(questions.size());
        }));
        EXPECT_EQ(bloc().state().selectedQuestionIndex, 0);
        bloc().add(ev::NextQuestion{});
    }
    EXPECT_EQ(bloc().state().selectedQuestionIndex, 1);
    bloc().add(ev::ChangeAnswer{option(1, 0)});
    EXPECT_TRUE(option(1, 0).isSelected);
    // The poll was only broadcast and is not in the backend's records, so the choice is kept in
    // the state but the answer is refused.
    EXPECT_FALSE(answer()) << "the server knows no such poll";
    EXPECT_FALSE(question(1).isAnswered);
}

TEST_F(PollBlocTest, ResultsOfAFinishedPollAreRead)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    auto voter = peer("voter-1");
    ASSERT_TRUE(peerAnswers(*voter, poll, "q1", {u"a"_s}));
    server().polls().endPoll(poll);
    // No connect comes before this: the results are read by id, apart from the live poll, and go
    // to pollResult and not to statePoll.
    bloc().add(ev::GetPollResult{QString::fromStdString(poll)});
    EXPECT_TRUE(std::holds_alternative<RequestLoading>(bloc().state().getPollStatus));
    ASSERT_TRUE(waitFor([](const PollState &s) { return s.pollResult.has_value(); }));
    EXPECT_EQ(bloc().state().pollResult->questions[0].answers[0].votes, 1);
    // The unknown id makes the second read fail after a good one, which shows that a failure
    // changes the status but does not clear the results.
    bloc().add(ev::GetPollResult{u"poll-404"_s});
    ASSERT_TRUE(waitFor([](const PollState &s) {
        return std::holds_alternative<RequestFailure>(s.getPollStatus);
    }));
    EXPECT_TRUE(bloc().state().pollResult.has_value()) << "the last results stay";
}

} // namespace
} // namespace kelvara::polls::testing
