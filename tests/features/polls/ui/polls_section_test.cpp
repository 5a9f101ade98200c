/*
 * Drives the polls section over a holder whose state the test sets and whose received events it
 * reads back. The fixture tests pass a PollState to show(), which also turns the event loop, then
 * look up widgets by object name and check their texts, their presence or the events sent. Pages
 * that the section pushes land in a single slot owned by the fixture and cover the section, until
 * popPage empties the slot. The last test uses no fixture: it builds a window for each of two
 * languages and saves pictures of the list and of a result page.
 */
#include "base/failures/failure.h"
#include "features/polls/ui/poll_screen_fixture.h"
#include "features/polls/ui/polls_section.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QApplication>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::polls;
using namespace Qt::StringLiterals;
using kelvara::testing::childNamed;

namespace {

namespace ev = models::poll_event;
using models::PollStateStatus;
using Holder = kelvara::polls::testing::PollTestHolder;

// One question with 5 votes for one answer and 1 for the other, so a single result shows both the
// plural and the singular vote text. Only the poll's id varies, which lets a test choose whether
// the held result belongs to the row it opens.
models::PollEntity result(const QString &id)
{
    models::PollEntity poll;
    poll.id = id;
    models::PollQuestionEntity q;
    q.id = u"q1"_s;
    q.question = u"Lunch?"_s;
    models::PollAnswerEntity pizza;
    pizza.id = u"a1"_s;
    pizza.text = u"Pizza"_s;
    pizza.votes = 5;
    pizza.isSelected = true;
    models::PollAnswerEntity soup;
    soup.id = u"a2"_s;
    soup.text = u"Soup"_s;
    soup.votes = 1;
    q.answers = {pizza, soup};
    poll.questions = {q};
    return poll;
}

class PollsSectionTest : public kelvara::polls::testing::PollScreenTest {
protected:
    PollsSectionTest()
        : PollScreenTest({800, 600})
    {
    }
    // Shows the section before the test body runs, so the request that a first showing sends is
    // already in the holder when a test starts.
    void SetUp() override
    {
        PollScreenTest::SetUp();
        section = new PollsSection({.poll = &poll,
                                    .openEditor = [this](QWidget *) { ++editorOpened; },
                                    .closePanel = [this] { ++panelClosed; },
                                    .pushPage = [this](QWidget *page) { push(page); },
                                    .popPage = [this] { pushed.reset(); }},
                                   &m_window);
        section->setGeometry(0, 0, 360, 600);
        section->show();
        settle();
    }
    // The side panel's stack: a pushed page covers the section.
    void push(QWidget *page)
    {
        // Deletes the page held before, if there is one: the slot has room for one page, not for a
        // deeper stack.
        pushed.reset(page);
        page->setParent(&m_window);
        page->setGeometry(section->geometry());
        page->show();
    }
    // Searches from the window and not from the section, because a pushed page is parented to the
    // window and would be missed otherwise.
    template <class T = QWidget> T *child(const QString &name) const
    {
        return childNamed<T>(&m_window, name);
    }
    // Takes the non-empty labels of the rows in the order the rows are found. Blank labels are
    // skipped, so they don't add empty strings to the list that is compared.
    QStringList rowTitles() const
    {
        QStringList titles;
        for (auto *row : section->findChildren<QWidget *>(u"pollRow"_s))
            for (auto *label : row->findChildren<ui::KitLabel *>())
                if (!label->text().isEmpty())
                    titles << label->text();
        return titles;
    }

    PollsSection *section = nullptr;
    // Owned here although m_window is also the page's Qt parent. This member is destroyed before
    // the base class's m_window, and a widget deleted first leaves its parent's list, so the page
    // is not deleted twice.
    std::unique_ptr<QWidget> pushed;
    int editorOpened = 0;
    int panelClosed = 0;
};

TEST_F(PollsSectionTest, TheListAsksForTheIdsOnceAndNamesThePollsInOrder)
{
    // This one request comes from the showing in SetUp. Hiding and showing the section again must
    // leave the count at 1.
    EXPECT_EQ(poll.eventsOf<ev::GetPollsIds>().size(), 1U);
    section->hide();
    section->show();
    settle();
    EXPECT_EQ(poll.eventsOf<ev::GetPollsIds>().size(), 1U) << "only when first shown";

    models::PollState state;
    state.getPollsIdsStatus = RequestSuccess{};
    state.pollsIds = {u"p-a"_s, u"p-b"_s, u"p-c"_s};
    show(state);
    // The titles come from a poll's place in the list and not from its id: p-a at index 0 is Poll
    // 1, p-c at index 2 is Poll 3.
    EXPECT_EQ(rowTitles(), QStringList({u"Poll 1"_s, u"Poll 2"_s, u"Poll 3"_s}));
}

TEST_F(PollsSectionTest, TheListShowsLoadingAndItsFailure)
{
    models::PollState state;
    state.getPollsIdsStatus = RequestLoading{};
    show(state);
    EXPECT_NE(section->findChild<QWidget *>(u"pollsLoading"_s), nullptr);
    // show() takes the state by value, so the test keeps its own copy and changes one field for
    // the next step.
    state.getPollsIdsStatus = RequestFailure{Failure(LoadPollListFailure{})};
    show(state);
    EXPECT_EQ(child<ui::KitLabel>(u"pollsErrorTitle"_s)->text(),
              u"Failed to load the list of polls"_s);
    EXPECT_EQ(child<ui::KitLabel>(u"pollsErrorText"_s)->text(),
              u"Check your internet connection or try opening the list later"_s);
    EXPECT_EQ(section->findChild<QWidget *>(u"pollsLoading"_s), nullptr);
}

TEST_F(PollsSectionTest, CreateSurveyIsOffWhileAPollRuns)
{
    // Only started and showResults turn the button off. Having answered all questions turns it on
    // without waiting for ended.
    const std::pair<PollStateStatus, bool> cases[] = {
        {PollStateStatus::started, false},
        {PollStateStatus::showResults, false},
        {PollStateStatus::answeredOnAllQuestions, true},
        {PollStateStatus::ended, true},
        {PollStateStatus::aborted, true},
        {PollStateStatus::initial, true},
    };
    for (const auto &[status, enabled] : cases) {
        models::PollState state;
        state.pollStateStatus = status;
        show(state);
        EXPECT_EQ(child<ui::PriorityButton>(u"createSurvey"_s)->tappable(), enabled) << int(status);
    }
    // Relies on the table's last case, initial, having left the button on. With a disabled state
    // last, the click would not open the editor.
    QTest::mouseClick(child(u"createSurvey"_s), Qt::LeftButton);
    EXPECT_EQ(editorOpened, 1);
}

TEST_F(PollsSectionTest, ARowOpensItsResultsWhichGoBackOrCloseThePanel)
{
    models::PollState state;
    state.getPollsIdsStatus = RequestSuccess{};
    state.pollsIds = {u"p-a"_s, u"p-b"_s};
    // The held result belongs to p-a while the test opens p-b, so the section has to ask for the
    // result.
    state.pollResult = result(u"p-a"_s);
    show(state);
    auto rows = section->findChildren<QWidget *>(u"pollRow"_s);
    ASSERT_EQ(rows.size(), 2);
    QTest::mouseClick(rows[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(child<ui::KitLabel>(u"resultsTitle"_s)->text(), u"Poll 2"_s);
    {
        // The page is already open when the texts change, so its title must be rebuilt in place.
        // English is put back at the end because the vote texts below are checked in English.
        LocalizationScope scope(&m_window, LocalizedTexts(Language::en));
        scope.setTexts(LocalizedTexts(Language::ru));
        settle();
        EXPECT_EQ(child<ui::KitLabel>(u"resultsTitle"_s)->text(), u"Опрос 2"_s)
            << "the title follows a language switch";
        scope.setTexts(LocalizedTexts(Language::en));
        settle();
    }
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(poll.eventsOf<ev::GetPollResult>().size(), 1U);
    EXPECT_EQ(poll.eventsOf<ev::GetPollResult>()[0].pollId, u"p-b"_s);

    state.getPollStatus = RequestLoading{};
    show(state);
    // Looks inside the page only: the list uses the same object name for its own loading mark, and
    // a search of the whole window could find that one.
    EXPECT_NE(child<QWidget>(u"pollResultsPage"_s)->findChild<QWidget *>(u"pollsLoading"_s),
              nullptr);
    state.getPollStatus = RequestSuccess{};
    // From here the held result is that of p-b, which the second opening below depends on.
    state.pollResult = result(u"p-b"_s);
    show(state);
    const auto votes = m_window.findChildren<ui::KitLabel *>(u"answerVotes"_s);
    ASSERT_EQ(votes.size(), 2);
    EXPECT_EQ(votes[0]->text(), u"5 answers"_s);
    EXPECT_EQ(votes[1]->text(), u"1 answer"_s);

    QTest::mouseClick(child(u"resultsBack"_s), Qt::LeftButton);
    settle();
    // Going back calls popPage, which deletes the page at once, so it can't be found in the window
    // any more.
    EXPECT_EQ(m_window.findChild<QWidget *>(u"pollResultsPage"_s), nullptr);
    EXPECT_TRUE(child(u"pollList"_s)->isVisible());

    // Looked up again because the states shown since then may have rebuilt the rows, leaving the
    // earlier pointers stale.
    rows = section->findChildren<QWidget *>(u"pollRow"_s);
    QTest::mouseClick(rows[1], Qt::LeftButton);
    settle();
    // The count covers the holder's whole life: the 1 is the request of the first opening, and
    // opening p-b with its result held adds none.
    EXPECT_EQ(poll.eventsOf<ev::GetPollResult>().size(), 1U) << "the held poll is not asked again";
    QTest::mouseClick(child(u"resultsClose"_s), Qt::LeftButton);
    EXPECT_EQ(panelClosed, 1);
}

TEST_F(PollsSectionTest, AFailedResultShowsItsNotice)
{
    models::PollState state;
    // The ids alone are enough for rows to appear; getPollsIdsStatus stays at its default here.
    state.pollsIds = {u"p-a"_s};
    show(state);
    QTest::mouseClick(section->findChild<QWidget *>(u"pollRow"_s), Qt::LeftButton);
    settle();
    state.getPollStatus = RequestFailure{Failure(LoadPollFailure{})};
    show(state);
    EXPECT_EQ(child<ui::KitLabel>(u"pollsErrorTitle"_s)->text(), u"Failed to load the poll"_s);
}

TEST(PollsSectionLook, GrabsTheListAndResultsInBothLanguages)
{
    for (const Language language : {Language::ru, Language::en}) {
        QWidget window;
        ui::ThemeScope::install(&window, ui::ThemeExtensions::dark());
        new LocalizationScope(&window, LocalizedTexts(language));
        window.resize(360, 600);
        // The window fills itself with the palette's Window colour once autoFillBackground is on,
        // so the grabs show the section on the raised background.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, ui::appUiColorsOf(&window).backgroundRaised);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Holder poll;
        models::PollState state;
        state.pollsIds = {u"p-a"_s, u"p-b"_s, u"p-c"_s};
        state.pollStateStatus = PollStateStatus::started;
        poll.set(state);
        auto *section = new PollsSection({.poll = &poll,
                                          .pushPage =
                                              [&window](QWidget *page) {
                                                  page->setParent(&window);
                                                  page->setGeometry(window.rect());
                                                  page->show();
                                              }},
                                         &window);
        // A margin of 24 on each side of the 360 by 600 window: 360 - 48 = 312 and 600 - 48 = 552.
        section->setGeometry(24, 24, 312, 552);
        section->show();
        const QString tag = language == Language::ru ? u"ru"_s : u"en"_s;
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_FALSE(kelvara::testing::grabToPng(window, u"polls_section_list_"_s + tag).isEmpty());
        // Opens the page without a click. The 2 is the poll's number in the list, where p-b is at
        // index 1.
        section->openResults(u"p-b"_s, 2);
        section->hide(); // under the page, as in the side panel's stack
        state.getPollStatus = RequestSuccess{};
        state.pollResult = result(u"p-b"_s);
        poll.set(state);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Asks only that the grab is not empty; no picture is compared with a reference.
        EXPECT_FALSE(
            kelvara::testing::grabToPng(window, u"polls_section_results_"_s + tag).isEmpty());
    }
}

} // namespace
