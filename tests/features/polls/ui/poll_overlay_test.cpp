/*
 * Checks which page the poll overlay shows for a given state, audience and role, and which events
 * its buttons send. A test builds a state with running(), passes it to the holder, and looks up
 * widgets by name in the overlay's card; after a tap it inspects the recorded events and sets the
 * following state itself. Some steps, such as leaving the start prompt, are remembered by the
 * overlay alone, so a test that needs a fresh first page rebuilds it. The countdown is one object
 * for the whole process and is stopped before each fixture test. Plain tests at the end cover the
 * countdown text, the plural forms and the pictures.
 */
#include "core/texts/plural_rules.h"
#include "features/polls/state/poll_countdown.h"
#include "features/polls/ui/countdown_text.h"
#include "features/polls/ui/poll_overlay.h"
#include "features/polls/ui/poll_screen_fixture.h"
#include "features/polls/ui/poll_widgets.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::polls;
using namespace Qt::StringLiterals;
using kelvara::testing::childNamed;

namespace {

namespace ev = models::poll_event;
using models::PollStateStatus;
using Holder = kelvara::polls::testing::PollTestHolder;

// Ids and votes are predictable so that tests can name them: question "1" has answers "1-a1" to
// "1-a3" with 1, 2 and 3 votes, which later appear as "1 answer" and "3 answers".
models::PollQuestionEntity question(const QString &id, bool multi = false, bool required = false)
{
    models::PollQuestionEntity q;
    q.id = id;
    q.question = u"Question "_s + id;
    q.isMultiAnswersType = multi;
    q.isRequiredQuestion = required;
    for (int k = 1; k <= 3; ++k) {
        models::PollAnswerEntity a;
        a.id = id + u"-a"_s + QString::number(k);
        a.text = u"Option "_s + QString::number(k);
        a.votes = k;
        q.answers.append(a);
    }
    return q;
}

// Question ids are "1", "2" and so on. Zero gives a poll that is present but has no questions,
// which is a different case from a state without a poll.
models::PollState running(int questions = 3, PollStateStatus status = PollStateStatus::started,
                          models::PollTargetGroup audience = models::PollTargetGroup::all)
{
    models::PollEntity poll;
    poll.id = u"poll-1"_s;
    poll.settings.audience = audience;
    for (int k = 1; k <= questions; ++k)
        poll.questions.append(question(QString::number(k)));
    models::PollState state;
    state.pollStateStatus = status;
    state.statePoll = poll;
    return state;
}

models::ParticipantMeta moderator()
{
    models::ParticipantMeta meta;
    meta.permissions = {models::ParticipantPermissions::modifyPermissions,
                        models::ParticipantPermissions::moderateRoom};
    return meta;
}

class PollOverlayTest : public kelvara::polls::testing::PollScreenTest {
protected:
    PollOverlayTest()
        : PollScreenTest({1920, 1080})
    {
    }
    void SetUp() override
    {
        PollScreenTest::SetUp();
        countdown.stop(); // one for the process: a test before may have left it running
        makeOverlay();
    }
    // A new overlay forgets which page the old one had moved on to, while the holder keeps its
    // state. Tests that change the participant call this afterwards, so that the first page is
    // chosen for the new role.
    void makeOverlay()
    {
        delete overlay;
        overlay = new PollOverlay(
            {.poll = &poll,
             .countdown = &countdown,
             .participant = [this] { return me; },
             .inAudience =
                 [this](models::PollTargetGroup group, const models::ParticipantMeta &) {
                     // Everybody belongs to the group "all"; for other groups the answer is
                     // inSpeakers, whatever the participant. As that is false by default, a poll
                     // for listeners puts the participant outside the audience.
                     return group == models::PollTargetGroup::all || inSpeakers;
                 }},
            &m_window);
        overlay->move(24, m_window.height() - PollOverlay::kHeight - 24);
        overlay->show();
        settle();
    }
    // Skips the slide, so that a new card is in its final place and a leaving one is gone before
    // the test looks. Tests about the slide or about the moment of drawing set the state on the
    // holder directly.
    void show(models::PollState state)
    {
        PollScreenTest::show(std::move(state));
        overlay->finishAnimations();
    }
    template <class T = QWidget> T *child(const QString &name) const
    {
        return childNamed<T>(overlay->card(), name);
    }
    // Accepts that there is no card, so it can also be used to show that nothing is displayed.
    bool has(const QString &name) const
    {
        return overlay->card() && overlay->card()->findChild<QWidget *>(name) != nullptr;
    }
    void tap(const QString &name)
    {
        QTest::mouseClick(child(name), Qt::LeftButton);
        settle();
    }
    // Gives the name of the page on the card, or an empty string when there is no card or none of
    // the known pages is on it.
    QString page() const
    {
        for (const QString &name : {u"pollStartPrompt"_s, u"pollAnswering"_s,
                                    u"pollEndConfirmation"_s, u"pollCompleted"_s, u"pollAborted"_s})
            if (has(name))
                return name;
        return {};
    }

    PollCountdown &countdown = PollCountdown::instance();
    models::ParticipantMeta me;
    bool inSpeakers = false;
    PollOverlay *overlay = nullptr;
};

TEST_F(PollOverlayTest, TheCardSlidesInForARunningPollAndAwayWhenItCloses)
{
    EXPECT_EQ(overlay->card(), nullptr);
    show(running(0));
    EXPECT_EQ(overlay->card(), nullptr) << "a poll without questions shows nothing";

    // Set on the holder directly because show() would finish the slide before it can be observed.
    poll.set(running());
    settle();
    ASSERT_NE(overlay->card(), nullptr);
    EXPECT_TRUE(overlay->isSliding());
    EXPECT_LT(overlay->card()->x(), 0) << "it comes from the left";
    overlay->finishAnimations();
    EXPECT_EQ(overlay->card()->geometry(), QRect(0, 0, 428, 496));

    // A default state carries no poll, which makes the card leave.
    show(models::PollState{});
    EXPECT_EQ(overlay->card(), nullptr);
}

TEST_F(PollOverlayTest, TheFirstPageDependsOnAnswersAudienceAndRole)
{
    struct Case {
        const char *what;
        models::PollTargetGroup audience;
        bool moderator;
        bool anyAnswered;
        QString page;
    };
    // The audience is looked at before the role: a moderator who belongs to it gets the start
    // prompt like anyone else. Outside it, a moderator goes straight to the answering page and
    // others see no card at all.
    const Case cases[] = {
        {"in the audience", models::PollTargetGroup::all, false, false, u"pollStartPrompt"_s},
        {"a moderator in the audience", models::PollTargetGroup::all, true, false,
         u"pollStartPrompt"_s},
        {"a moderator outside it", models::PollTargetGroup::listeners, true, false,
         u"pollAnswering"_s},
        {"outside, not a moderator", models::PollTargetGroup::listeners, false, false, {}},
        {"with a question answered", models::PollTargetGroup::all, false, true, u"pollAnswering"_s},
    };
    for (const Case &c : cases) {
        me = c.moderator ? moderator() : models::ParticipantMeta{};
        // Rebuilt for each row, since an overlay that has already reached the answering page would
        // stay there and spoil the next row.
        makeOverlay();
        auto state = running(3, PollStateStatus::started, c.audience);
        // The second question is marked, not the selected first one, to show that an answer to any
        // question is enough to skip the prompt.
        state.statePoll->questions[1].isAnswered = c.anyAnswered;
        show(state);
        EXPECT_EQ(page(), c.page) << c.what;
    }
}

TEST_F(PollOverlayTest, StartOpensTheAnsweringScreenAndReturnToPollStartsThereAgain)
{
    show(running());
    ASSERT_EQ(page(), u"pollStartPrompt"_s);
    EXPECT_EQ(child<ui::KitLabel>(u"pollTitle"_s)->text(), u"Start survey"_s);
    tap(u"pollStart"_s);
    EXPECT_EQ(page(), u"pollAnswering"_s);

    auto done = running(3, PollStateStatus::answeredOnAllQuestions);
    done.statePoll->settings.allowChangeAnswer = true;
    for (auto &q : done.statePoll->questions)
        q.isAnswered = true;
    show(done);
    EXPECT_EQ(page(), u"pollCompleted"_s);
    tap(u"pollReturn"_s);
    EXPECT_EQ(poll.eventsOf<ev::ReturnToPoll>().size(), 1U);
    // The tap only sends the event. The status that follows it is set here by hand.
    done.pollStateStatus = PollStateStatus::showResults;
    show(done);
    EXPECT_EQ(page(), u"pollAnswering"_s);
    EXPECT_TRUE(has(u"pollEndSurvey"_s)) << "a participant ends the results view";
    // For a participant this sends EndPoll at once. A moderator outside the audience gets a
    // confirmation page from the same button first.
    tap(u"pollEndSurvey"_s);
    EXPECT_EQ(poll.eventsOf<ev::EndPoll>().size(), 1U);
}

TEST_F(PollOverlayTest, AChangedDecisionStaysOnTheAnsweringScreen)
{
    auto answered = running(1);
    answered.statePoll->settings.allowChangeAnswer = true;
    answered.statePoll->questions[0].isAnswered = true;
    show(answered);
    ASSERT_EQ(page(), u"pollAnswering"_s);
    // In this state nothing is answered, which would give a fresh overlay the start prompt. The
    // overlay has to remember that it was past that page.
    auto reopened = answered;
    reopened.statePoll->questions[0].isAnswered = false; // "Change decision": nothing answered
    show(reopened);
    EXPECT_EQ(page(), u"pollAnswering"_s) << "not back to the start prompt";
    EXPECT_TRUE(has(u"pollOption"_s));
}

TEST_F(PollOverlayTest, TheCursorShowsItsArrowsByPositionAndRequiredAnswers)
{
    struct Case {
        int index;
        bool required;
        bool answered;
        bool previous;
        bool next;
        bool nextEnabled;
        QString position;
    };
    // The middle question has both arrows, the first lacks the previous one and the last lacks the
    // next one. A required question without an answer keeps its next arrow but disables it, as the
    // last two rows show.
    const Case cases[] = {
        {0, false, false, false, true, true, u"1 of 3"_s},
        {1, false, false, true, true, true, u"2 of 3"_s},
        {2, false, false, true, false, false, u"3 of 3"_s},
        {0, true, false, false, true, false, u"1 of 3"_s},
        {0, true, true, false, true, true, u"1 of 3"_s},
    };
    for (const Case &c : cases) {
        auto state = running();
        state.selectedQuestionIndex = c.index;
        auto &q = state.statePoll->questions[c.index];
        q.isRequiredQuestion = c.required;
        q.isAnswered = c.answered;
        // Set after the row's own value, so for index 2 it replaces the false from the table. That
        // does no harm to the row, because the last question has no next arrow to check.
        state.statePoll->questions[2].isAnswered = true; // straight to the answering screen
        show(state);
        const QString row =
            u"question %1 required %2 answered %3"_s.arg(c.index).arg(c.required).arg(c.answered);
        EXPECT_EQ(child<ui::KitLabel>(u"pollPosition"_s)->text(), c.position) << row.toStdString();
        EXPECT_EQ(has(u"pollPrevious"_s), c.previous) << row.toStdString();
        // An assertion that ends the test, because the check below needs the button to exist.
        ASSERT_EQ(has(u"pollNext"_s), c.next) << row.toStdString();
        if (c.next) {
            EXPECT_EQ(child<ui::SvgIconButton>(u"pollNext"_s)->tappable(), c.nextEnabled)
                << row.toStdString();
        }
        EXPECT_EQ(child<QStackedWidget>(u"pollQuestionPages"_s)->currentIndex(), c.index)
            << "the page view follows the cursor";
    }
    // The cursor is on the middle question, where both arrows are present. The test sets no new
    // state between the two taps.
    auto middle = running();
    middle.selectedQuestionIndex = 1;
    middle.statePoll->questions[2].isAnswered = true;
    show(middle);
    tap(u"pollNext"_s);
    tap(u"pollPrevious"_s);
    EXPECT_EQ(poll.eventsOf<ev::NextQuestion>().size(), 1U);
    EXPECT_EQ(poll.eventsOf<ev::PreviousQuestion>().size(), 1U);
}

TEST_F(PollOverlayTest, ReplyNeedsAChoiceAndAnAnsweredQuestionShowsItsResults)
{
    auto state = running(1);
    show(state);
    tap(u"pollStart"_s);
    EXPECT_FALSE(child<ui::PriorityButton>(u"pollReply"_s)->tappable());
    // Finds the first option row, so the event is expected to carry "1-a1", the first answer of
    // question "1".
    QTest::mouseClick(child<ui::RadioOptionRow>(u"pollOption"_s), Qt::LeftButton);
    settle();
    ASSERT_EQ(poll.eventsOf<ev::ChangeAnswer>().size(), 1U);
    EXPECT_EQ(poll.eventsOf<ev::ChangeAnswer>()[0].answer.id, u"1-a1"_s);

    // The choice becomes visible to the overlay through the state, and only then can Reply be
    // tapped.
    state.statePoll->questions[0].answers[0].isSelected = true;
    show(state);
    auto *reply = child<ui::PriorityButton>(u"pollReply"_s);
    EXPECT_EQ(reply->label(), u"Reply"_s);
    ASSERT_TRUE(reply->tappable());
    tap(u"pollReply"_s);
    EXPECT_EQ(poll.eventsOf<ev::GiveAnswer>().size(), 1U);

    state.statePoll->questions[0].isAnswered = true;
    show(state);
    // Once answered, the options give way to result rows, one for each of the three answers.
    EXPECT_FALSE(has(u"pollOption"_s));
    const auto rows = overlay->card()->findChildren<ui::KitLabel *>(u"answerVotes"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->text(), u"1 answer"_s);
    EXPECT_EQ(rows[2]->text(), u"3 answers"_s);
    reply = child<ui::PriorityButton>(u"pollReply"_s);
    EXPECT_EQ(reply->label(), u"Answer already selected"_s);
    EXPECT_FALSE(reply->tappable());

    // When answers may change, the disabled reply button is replaced by one that takes the
    // decision back, which sends Outvote.
    state.statePoll->settings.allowChangeAnswer = true;
    show(state);
    EXPECT_FALSE(has(u"pollReply"_s));
    tap(u"pollChangeDecision"_s);
    EXPECT_EQ(poll.eventsOf<ev::Outvote>().size(), 1U);
}

TEST_F(PollOverlayTest, AMultipleAnswerQuestionOffersCheckBoxes)
{
    auto state = running(1);
    state.statePoll->questions[0].isMultiAnswersType = true;
    show(state);
    tap(u"pollStart"_s);
    // Both kinds of option row share one name, so the type in the search is what tells check boxes
    // from radio rows.
    EXPECT_EQ(overlay->card()->findChildren<ui::LabeledCheckbox *>(u"pollOption"_s).size(), 3);
    EXPECT_TRUE(overlay->card()->findChildren<ui::RadioOptionRow *>().isEmpty());
}

TEST_F(PollOverlayTest, AModeratorOutsideTheAudienceSeesResultsOnlyAndCanEndThePoll)
{
    me = moderator();
    makeOverlay();
    auto state = running(2, PollStateStatus::started, models::PollTargetGroup::listeners);
    // The required question would disable the next arrow for someone who can answer, and the
    // selected answer below would enable Reply. A moderator outside the audience can't answer, so
    // both have to come out the other way round.
    state.statePoll->questions[0].isRequiredQuestion = true;
    state.statePoll->questions[0].totalVotedUsers = 2;
    state.statePoll->questions[0].answers[0].isSelected = true;
    show(state);
    ASSERT_EQ(page(), u"pollAnswering"_s);
    EXPECT_FALSE(has(u"pollOption"_s));
    EXPECT_FALSE(child<ui::PriorityButton>(u"pollReply"_s)->tappable());
    EXPECT_TRUE(child<ui::SvgIconButton>(u"pollNext"_s)->tappable());
    EXPECT_EQ(child<ui::KitLabel>(u"pollVoted"_s)->text(), u"2 participants voted"_s);

    tap(u"pollEndSurvey"_s);
    ASSERT_EQ(page(), u"pollEndConfirmation"_s);
    EXPECT_EQ(child<ui::KitLabel>(u"pollLine"_s)->text(),
              u"Voting will stop for all \u2028meeting participants"_s);
    // Going back from the confirmation returns to the results. After the second round exactly one
    // AbortPoll has been sent, so the first visit sent none.
    tap(u"pollContinue"_s);
    EXPECT_EQ(page(), u"pollAnswering"_s);
    tap(u"pollEndSurvey"_s);
    tap(u"pollConfirmEnd"_s);
    EXPECT_EQ(poll.eventsOf<ev::AbortPoll>().size(), 1U);
    EXPECT_EQ(page(), u"pollEndConfirmation"_s) << "it stays until the poll is aborted";

    // Only the aborted status moves the overlay off the confirmation page, so the test delivers it
    // by hand.
    state.pollStateStatus = PollStateStatus::aborted;
    show(state);
    ASSERT_EQ(page(), u"pollAborted"_s);
    EXPECT_EQ(child<ui::KitLabel>(u"pollLine"_s)->text(),
              u"Moderator ended the poll.\u2028Thank you for your responses."_s);
    tap(u"pollClose"_s);
    EXPECT_EQ(poll.eventsOf<ev::ClosePole>().size(), 1U);
}

TEST_F(PollOverlayTest, VoteCountsAloneAreDrawnOnceAFrameAnythingElseAtOnce)
{
    me = moderator();
    makeOverlay();
    auto state = running(2, PollStateStatus::started, models::PollTargetGroup::listeners);
    show(state);
    // Kept to compare addresses: if the page were built anew for a vote, the lookup after the loop
    // would return a different widget.
    const QWidget *page = child(u"pollAnswering"_s);
    ASSERT_NE(page, nullptr);
    // Only totals and votes change here, and no events are processed between the five states, so
    // no frame can fall in between them.
    for (int voted = 1; voted <= 5; ++voted) {
        state.statePoll->questions[0].totalVotedUsers = voted;
        state.statePoll->questions[0].answers[0].votes = voted;
        poll.set(state);
    }
    EXPECT_EQ(child(u"pollAnswering"_s), page) << "not drawn again for every vote";
    // The deferred drawing needs the event loop, which qWaitFor runs for up to a second. Only the
    // last of the five counts has to appear.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return child<ui::KitLabel>(u"pollVoted"_s)->text() == u"5 participants voted"_s; },
        1000))
        << "the latest counts with the next frame";

    // The counts change together with the cursor, so this isn't a change of votes alone. The check
    // follows directly, without processing events, to prove that it is drawn at once.
    state.statePoll->questions[0].totalVotedUsers = 6;
    state.selectedQuestionIndex = 1;
    poll.set(state);
    EXPECT_EQ(child<QStackedWidget>(u"pollQuestionPages"_s)->currentIndex(), 1)
        << "a move of the cursor is drawn at once";
}

TEST_F(PollOverlayTest, TheCompletedViewOffersReturnOnlyWhileAnswersMayChange)
{
    struct Case {
        PollStateStatus status;
        bool allowChange;
        bool offersReturn;
    };
    // Return needs both conditions: every question answered and changes allowed. An ended poll
    // doesn't offer it even when the setting allows changes.
    const Case cases[] = {
        {PollStateStatus::answeredOnAllQuestions, true, true},
        {PollStateStatus::answeredOnAllQuestions, false, false},
        {PollStateStatus::ended, true, false},
    };
    for (const Case &c : cases) {
        auto state = running(1, c.status);
        state.statePoll->settings.allowChangeAnswer = c.allowChange;
        show(state);
        ASSERT_EQ(page(), u"pollCompleted"_s);
        EXPECT_EQ(child<ui::KitLabel>(u"pollTitle"_s)->text(), u"Poll completed"_s);
        EXPECT_EQ(has(u"pollReturn"_s), c.offersReturn)
            << int(c.status) << " allow " << c.allowChange;
    }
}

TEST_F(PollOverlayTest, TheCountdownStartsFromTheEffectAndStopsWhenThePollEnds)
{
    show(running());
    // The countdown starts from an effect, which is raised separately from the state. The text is
    // read right after, before the first of the 60 seconds has passed.
    poll.raiseEffect(models::poll_effect::StartTimer{60});
    settle();
    EXPECT_EQ(child<ui::KitLabel>(u"pollCountdown"_s)->text(), u"00:01:00"_s);

    auto ended = running(3, PollStateStatus::ended);
    show(ended);
    // An empty value means that no countdown is running, which is different from one that has
    // reached zero.
    EXPECT_FALSE(countdown.remaining().has_value());
}

TEST(PollCountdownText, ShowsHoursMinutesAndSeconds)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 360000 seconds are 100 hours: the hours
    // take a third digit and don't start again after a day.
    const std::pair<int, QString> cases[] = {
        {90, u"00:01:30"_s}, {3725, u"01:02:05"_s}, {0, u"00:00:00"_s}, {360000, u"100:00:00"_s}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(countdownText(seconds), text) << seconds;
}

TEST(PollCounts, FollowThePluralRulesOfTheLanguage)
{
    struct Case {
        Language language;
        int count;
        QString answers;
        QString voted;
    };
    // Russian has three forms, picked by the last digits: 21 goes with 1, but 11 goes with 5
    // because numbers ending in 11 to 14 are an exception. The verb in the voted text changes with
    // the form as well. English uses the plural for zero.
    const Case cases[] = {
        {Language::ru, 1, u"1 ответ"_s, u"Проголосовал 1 участник"_s},
        {Language::ru, 21, u"21 ответ"_s, u"Проголосовал 21 участник"_s},
        {Language::ru, 3, u"3 ответа"_s, u"Проголосовало 3 участника"_s},
        {Language::ru, 5, u"5 ответов"_s, u"Проголосовали 5 участников"_s},
        {Language::ru, 11, u"11 ответов"_s, u"Проголосовали 11 участников"_s},
        {Language::en, 1, u"1 answer"_s, u"1 participant voted"_s},
        {Language::en, 0, u"0 answers"_s, u"0 participants voted"_s},
        {Language::en, 2, u"2 answers"_s, u"2 participants voted"_s},
    };
    for (const Case &c : cases) {
        QWidget window;
        new LocalizationScope(&window, LocalizedTexts(c.language));
        EXPECT_EQ(answersCountText(&window, c.count), c.answers) << c.count;
        EXPECT_EQ(votedCountText(&window, c.count), c.voted) << c.count;
    }
}

// Pictures for a person to look at: each page in both languages, over both stage sizes.
TEST(PollOverlayLook, GrabsThePagesInBothLanguagesAndSizes)
{
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)})
        for (const Language language : {Language::ru, Language::en}) {
            QWidget window;
            ui::ThemeScope::install(&window, ui::ThemeExtensions::dark());
            new LocalizationScope(&window, LocalizedTexts(language));
            window.resize(size);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            Holder poll;
            PollCountdown &countdown = PollCountdown::instance();
            // The participant is a moderator and no audience check is passed. The steps below rely
            // on this giving the start prompt first and the confirmation page after the end
            // button.
            auto *overlay = new PollOverlay(
                {.poll = &poll, .countdown = &countdown, .participant = [] { return moderator(); }},
                &window);
            overlay->move(24, size.height() - PollOverlay::kHeight - 24);
            overlay->show();
            // Makes file names distinct for each pass, for example "800x600_en" at the end.
            const QString tag = u"%1x%2_%3"_s.arg(size.width())
                                    .arg(size.height())
                                    .arg(language == Language::ru ? u"ru"_s : u"en"_s);
            // The state is taken by value because it is moved into the holder, while the caller
            // goes on changing its own copy. Events are processed before and after finishing the
            // slide, so the picture shows the card at rest.
            const auto grab = [&](models::PollState state, const QString &what) {
                poll.set(std::move(state));
                for (int i = 0; i < 3; ++i)
                    QApplication::processEvents();
                overlay->finishAnimations();
                QApplication::processEvents();
                EXPECT_FALSE(
                    kelvara::testing::grabToPng(window, u"poll_overlay_"_s + what + u"_"_s + tag)
                        .isEmpty());
            };
            auto state = running();
            // The countdown is shared by all passes of the loop, so each pass starts it again from
            // 60 seconds.
            countdown.start(60);
            grab(state, u"start_prompt"_s);
            // Has to come after the first grab, which puts the prompt on the card. Without this
            // click the next picture would still show the prompt, since no question is answered
            // yet.
            QTest::mouseClick(childNamed<QWidget>(overlay, u"pollStart"_s), Qt::LeftButton);
            state.statePoll->questions[0].isRequiredQuestion = true;
            state.statePoll->questions[0].answers[1].isSelected = true;
            grab(state, u"answering"_s);
            state.statePoll->questions[0].isAnswered = true;
            state.statePoll->questions[0].totalVotedUsers = 5;
            grab(state, u"results"_s);
            // The confirmation page is opened by the click alone. The grab after it passes the
            // same state again and has to find that page still open.
            QTest::mouseClick(childNamed<QWidget>(overlay, u"pollEndSurvey"_s), Qt::LeftButton);
            grab(state, u"end_confirmation"_s);
            state.pollStateStatus = PollStateStatus::aborted;
            grab(state, u"aborted"_s);
            state.pollStateStatus = PollStateStatus::answeredOnAllQuestions;
            state.statePoll->settings.allowChangeAnswer = true;
            grab(state, u"completed"_s);
        }
}

} // namespace
