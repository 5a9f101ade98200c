/*
 * Edits a poll draft through events on CreatePollBloc and checks the resulting state, then starts
 * the poll and compares the backend's own records with the draft. Edits are read back right after
 * add, while a start goes over the backend, so create() waits for the request to settle. The bloc
 * is built anew for a test on the fixture's repository. What the backend stored is read under its
 * mutex, past the client code, which shows what was really sent.
 */
#include "features/polls/state/create_poll_bloc.h"

#include "features/polls/poll_stack.h"

#include <QTest>

#include <gtest/gtest.h>

// The poll editor's holder: editing is checked here, the start over the local backend as Alice.
namespace kelvara::polls::testing {
namespace {

using namespace Qt::StringLiterals;
namespace ev = models::create_poll_event;
using models::CreatePollState;
using models::PollDurations;
using models::PollTargetGroup;

class CreatePollBlocTest : public PollStackFixture {
protected:
    void SetUp() override
    {
        // The fixture goes first, since the sign-in and the repository under the use case belong
        // to it.
        PollStackFixture::SetUp();
        signInAsAlice();
        m_bloc = std::make_unique<CreatePollBloc>(StartPollUseCase(*m_repository));
    }
    void TearDown() override
    {
        // The bloc goes before the fixture, whose repository its use case was built on.
        m_bloc.reset();
        PollStackFixture::TearDown();
    }

    const CreatePollState &s() const { return m_bloc->state(); }
    // Returns a copy, so a value kept across an event stays as it was. The stale question test
    // relies on that.
    models::PollQuestionEntity q(int i) const { return s().questions.at(i); }

    // Fills every text so that the draft passes the check.
    void fill()
    {
        for (int i = 0; i < s().questions.size(); ++i) {
            // q(i) is read again for the events that follow: some events find their question by
            // its whole value, and the text just entered has changed it.
            m_bloc->add(ev::EnteringQuestion{q(i), u"Question %1"_s.arg(i)});
            for (int a = 0; a < q(i).answers.size(); ++a)
                m_bloc->add(ev::EnteringAnswer{q(i), q(i).answers[a], u"Answer %1"_s.arg(a)});
        }
    }
    void create()
    {
        // Waits until the status has left RequestLoading, which works because the request is
        // marked as loading before add returns. A draft that fails the check stays at
        // RequestInitial, so the wait ends at once. A failed ASSERT leaves this helper but not the
        // test that called it.
        m_bloc->add(ev::CreatePoll{room(), QString::fromLatin1(seed::sessionSid), u"user-alice"_s});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !std::holds_alternative<RequestLoading>(s().createPollStatus); },
            kelvara::testing::kStateWaitMs));
    }
    backend::BackendPollRun runningPoll()
    {
        // The run is copied under the lock, so callers can read it afterwards without holding the
        // mutex. Without an active poll they get a default run, whose empty audience fails the
        // comparisons.
        std::scoped_lock lock(state().mutex);
        const auto id = state().rooms[seed::freeRoom].activePollId;
        return id ? state().pollRuns[*id] : backend::BackendPollRun{};
    }

    std::unique_ptr<CreatePollBloc> m_bloc;
};

TEST_F(CreatePollBlocTest, StartsWithOneEmptyQuestionOfTwoAnswersAndKeepsItsLimits)
{
    ASSERT_EQ(s().questions.size(), 1);
    EXPECT_EQ(q(0).answers.size(), 2);
    EXPECT_TRUE(q(0).question.isEmpty());
    EXPECT_NE(q(0).answers[0].id, q(0).answers[1].id);
    EXPECT_EQ(s().targetGroup, PollTargetGroup::all);
    EXPECT_EQ(s().durations, PollDurations::without);
    m_bloc->add(ev::DeleteQuestion{q(0)});
    EXPECT_EQ(s().questions.size(), 1) << "the last question stays";
    // Six adds to the one question would make seven, so the limit shows as long as kMaxQuestions
    // is below seven.
    for (int i = 0; i < 6; ++i)
        m_bloc->add(ev::AddQuestion{});
    EXPECT_EQ(s().questions.size(), CreatePollBloc::kMaxQuestions);
    m_bloc->add(ev::DeleteAnswer{q(0), q(0).answers[0]});
    EXPECT_EQ(q(0).answers.size(), 2) << "two answers at least";
}

TEST_F(CreatePollBlocTest, EventsOfAStaleQuestionChangeNothingWhereTheyGoByValue)
{
    m_bloc->add(ev::AddQuestion{});
    // Taken before the text is entered: from the next event on it no longer equals the state's
    // question, though its id is still the same.
    const auto shown = q(0);
    m_bloc->add(ev::EnteringQuestion{shown, u"Now"_s});
    for (const auto &stale : {models::CreatePollEvent(ev::AddAnswer{shown}),
                              models::CreatePollEvent(ev::ToggleRequiredQuestion{shown}),
                              models::CreatePollEvent(ev::EnteringQuestion{shown, u"Lost"_s})})
        m_bloc->add(stale);
    EXPECT_EQ(q(0).question, u"Now"_s);
    EXPECT_EQ(q(0).answers.size(), 2);
    EXPECT_FALSE(q(0).isRequiredQuestion);
    EXPECT_EQ(q(1).answers.size(), 2) << "the other question is untouched";
    m_bloc->add(ev::ToggleAnswerType{shown, true});
    EXPECT_TRUE(q(0).isMultiAnswersType) << "by id, a stale value still finds it";

    // Three answers, one deleted; the editor's older value of three must not delete another.
    m_bloc->add(ev::AddAnswer{q(0)});
    const auto three = q(0);
    // This value still matches, so three answers become two. The next event names an answer that
    // is still there, but its question claims three answers where the state has two.
    m_bloc->add(ev::DeleteAnswer{three, three.answers[0]});
    m_bloc->add(ev::DeleteAnswer{three, three.answers[1]});
    EXPECT_EQ(q(0).answers.size(), 2) << "the state's question has two answers left";
}

TEST_F(CreatePollBlocTest, EmptyTextsAreMarkedAndNothingIsSent)
{
    m_bloc->add(ev::EnteringQuestion{q(0), u"Filled"_s});
    // Leaves the second answer empty on purpose, so that one question holds both a blank and a
    // missing text.
    m_bloc->add(ev::EnteringAnswer{q(0), q(0).answers[0], u" "_s});
    m_bloc->add(ev::AddQuestion{});
    create();
    EXPECT_TRUE(std::holds_alternative<RequestInitial>(s().createPollStatus));
    EXPECT_FALSE(q(0).failure.has_value());
    EXPECT_FALSE(q(0).answers[0].failure.has_value()) << "a blank is text";
    EXPECT_EQ(q(0).answers[1].failure, Failure(RequiredFieldEmptyFailure{}));
    EXPECT_EQ(q(1).failure, Failure(QuestionRequiredFailure{}));
    EXPECT_TRUE(q(1).answers[0].failure && q(1).answers[1].failure);
    // The marks are set by the check in the bloc, before a request goes out.
    EXPECT_EQ(callsTo(u"/kelvara.v1.RoomManagerService/StartPoll"_s), 0);
    m_bloc->add(ev::EnteringAnswer{q(0), q(0).answers[1], u"B"_s});
    EXPECT_FALSE(q(0).answers[1].failure.has_value()) << "editing clears the mark";
}

TEST_F(CreatePollBlocTest, TheStartCarriesTheDraftAndItsSettings)
{
    struct Case {
        PollDurations duration;
        PollTargetGroup group;
        int timer;
        std::vector<int> audience;
    };
    // The timer is the duration in seconds, so min5 gives 5 * 60 = 300, and no duration gives 0.
    // The audience is compared in order, 6 before 5 in the last row included.
    const Case cases[] = {
        {PollDurations::without, PollTargetGroup::listeners, 0, {1}},
        {PollDurations::min5, PollTargetGroup::speakers, 300, {1, 2, 3}},
        {PollDurations::min1, PollTargetGroup::listenersAndSpeakers, 60, {1, 2, 3}},
        {PollDurations::min10, PollTargetGroup::all, 600, {1, 2, 3, 4, 6, 5, 7}},
    };
    for (const auto &[duration, group, timer, audience] : cases) {
        SCOPED_TRACE(timer);
        m_bloc->add(ev::SetDuration{duration});
        m_bloc->add(ev::SetTargetGroup{group});
        // A success leaves one fresh question, so this add makes two in the later rounds as well,
        // and q(1) exists.
        m_bloc->add(ev::AddQuestion{});
        m_bloc->add(ev::ToggleAnswerType{q(1), true});
        fill();
        create();
        ASSERT_TRUE(std::holds_alternative<RequestSuccess>(s().createPollStatus));
        ASSERT_EQ(s().questions.size(), 1) << "a fresh draft";
        EXPECT_TRUE(q(0).question.isEmpty());
        EXPECT_EQ(s().durations, duration) << "the settings stay";
        const backend::BackendPollRun run = runningPoll();
        EXPECT_EQ(run.settings.timer(), timer);
        EXPECT_EQ(std::vector<int>(run.settings.audience().begin(), run.settings.audience().end()),
                  audience);
        {
            // The poll is a reference into the shared state, so the lock is held until the last
            // check on it.
            std::scoped_lock lock(state().mutex);
            const auto &poll = state().polls[*state().rooms[seed::freeRoom].activePollId];
            ASSERT_EQ(poll.questions_size(), 2);
            EXPECT_TRUE(poll.questions(1).config().multianswers());
            EXPECT_EQ(poll.questions(1).config().answers(1).answer(), "Answer 1");
        }
        std::string running;
        {
            std::scoped_lock lock(state().mutex);
            // The id is copied out and the lock given back before endPoll, which would hang if it
            // took the same mutex. Ending the poll here keeps one round's poll from running into
            // the next.
            running = state().rooms[seed::freeRoom].activePollId.value_or("");
        }
        server().polls().endPoll(running);
    }
}

TEST_F(CreatePollBlocTest, ARefusedStartKeepsTheDraftAndCarriesItsMessage)
{
    {
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = true;
    }
    m_bloc->add(ev::ToggleCanChangeAnswer{});
    fill();
    // Copied after fill(), so the comparison below covers texts and marks alike: a refusal from
    // the server must not mark the questions as faulty.
    const auto draft = s().questions;
    create();
    ASSERT_TRUE(std::holds_alternative<RequestFailure>(s().createPollStatus));
    const auto failure = std::get<RequestFailure>(s().createPollStatus).failure;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failureMessage(*failure, Language::en), u"Failed to create poll"_s);
    EXPECT_EQ(s().questions, draft);
    EXPECT_TRUE(s().isCanChangeAnswer);
    // The user's message is the general one, while the log entry has a text of its own.
    ASSERT_EQ(m_log.entries().size(), 1);
    EXPECT_TRUE(m_log.entries()[0].description.startsWith(u"Failed to start poll: "_s));
    {
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = false;
    }
    // No second fill(): the kept draft must be enough to pass the check and start the poll.
    create();
    EXPECT_TRUE(std::holds_alternative<RequestSuccess>(s().createPollStatus))
        << "a retry starts it";
}

} // namespace
} // namespace kelvara::polls::testing
