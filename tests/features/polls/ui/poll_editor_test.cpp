/*
 * Drives the poll editor with mouse and key input and checks both the widgets it shows and the
 * state its holder ends up with. An input becomes an event, the matching handler in EditorHolder
 * changes a copy of the state and publishes it, and the editor follows the published state. The
 * fixture keeps one holder for the whole test, and events have to be processed between an input
 * and the check that depends on it. The last test draws the editor in two languages and saves
 * pictures instead of checking single widgets.
 */
#include "base/failures/failure.h"
#include "features/polls/ui/poll_editor.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::polls;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelvara::testing::childNamed;

namespace {

namespace ev = models::create_poll_event;

// Only the id is set. The tests rely on the text starting out empty, because the holder's start
// check marks empty answers.
models::PollAnswerEntity draftAnswer(const QString &id)
{
    models::PollAnswerEntity a;
    a.id = id;
    return a;
}

// Answer ids are built from the question id, so "q1" gets "q1-1" and "q1-2". Two answers is also
// the count at which the editor offers no delete button.
models::PollQuestionEntity draftQuestion(const QString &id)
{
    models::PollQuestionEntity q;
    q.id = id;
    q.answers = {draftAnswer(id + u"-1"_s), draftAnswer(id + u"-2"_s)};
    return q;
}

// Stands in for the editor's holder: the editing it needs, a start that checks the texts
// and answers with the outcome the test chose.
class EditorHolder final : public CreatePollHolder {
public:
    EditorHolder()
        : CreatePollHolder(models::CreatePollState{.questions = {draftQuestion(u"q1"_s)}})
    {
        on<ev::AddQuestion>([this](const ev::AddQuestion &) {
            auto s = state();
            // The counter starts at 1 and is raised before use, so the first added question is
            // "q2" and can't clash with the initial "q1". Added answers draw on the same counter:
            // an answer added next would be "a3".
            s.questions.append(draftQuestion(u"q"_s + QString::number(++m_made)));
            publish(s);
        });
        on<ev::DeleteQuestion>([this](const ev::DeleteQuestion &e) {
            auto s = state();
            s.questions.removeIf([&](const auto &q) { return q.id == e.question.id; });
            publish(s);
        });
        on<ev::AddAnswer>([this](const ev::AddAnswer &e) {
            edit(e.question.id, [this](models::PollQuestionEntity &q) {
                q.answers.append(draftAnswer(u"a"_s + QString::number(++m_made)));
            });
        });
        on<ev::DeleteAnswer>([this](const ev::DeleteAnswer &e) {
            edit(e.question.id, [&](models::PollQuestionEntity &q) {
                q.answers.removeIf([&](const auto &a) { return a.id == e.answer.id; });
            });
        });
        on<ev::EnteringQuestion>([this](const ev::EnteringQuestion &e) {
            edit(e.question.id, [&](models::PollQuestionEntity &q) {
                q.question = e.text;
                // Typing drops the mark at once. Whether the text is acceptable is decided again
                // only at the next start.
                q.failure.reset();
            });
        });
        on<ev::EnteringAnswer>([this](const ev::EnteringAnswer &e) {
            edit(e.question.id, [&](models::PollQuestionEntity &q) {
                for (auto &a : q.answers)
                    if (a.id == e.answer.id) {
                        a.text = e.text;
                        a.failure.reset();
                    }
            });
        });
        on<ev::ToggleAnswerType>([this](const ev::ToggleAnswerType &e) {
            edit(e.question.id, [&](models::PollQuestionEntity &q) {
                // This takes the value from the event, so sending it twice changes nothing more,
                // while the required flag below is flipped by each event.
                q.isMultiAnswersType = e.isMultiAnswersType;
            });
        });
        on<ev::ToggleRequiredQuestion>([this](const ev::ToggleRequiredQuestion &e) {
            edit(e.question.id, [](models::PollQuestionEntity &q) {
                q.isRequiredQuestion = !q.isRequiredQuestion;
            });
        });
        on<ev::CreatePoll>([this](const ev::CreatePoll &) {
            // Counted before the texts are checked, so starts that stop at an empty answer are
            // included.
            ++starts;
            auto s = state();
            bool invalid = false;
            // Each empty answer gets its own failure, not just the first one found. The question
            // text isn't looked at, so an empty question doesn't hold back a start.
            for (auto &q : s.questions)
                for (auto &a : q.answers)
                    if (a.text.isEmpty()) {
                        a.failure = Failure(RequiredFieldEmptyFailure{});
                        invalid = true;
                    }
            // With an empty answer the request status keeps its old value and the editor learns of
            // the problem only through the marked answers. The state is published in both cases.
            if (!invalid)
                s.createPollStatus = outcome;
            publish(s);
        });
    }
    // Replaces the whole state without any event, for situations the handlers don't produce, such
    // as a start that is still loading.
    void set(models::CreatePollState s) { publish(std::move(s)); }

    // Read when the start is handled, so a test has to choose it before it taps the start button.
    RequestStatus outcome = RequestSuccess{};
    int starts = 0;

private:
    // Changes every question with this id in a copy and publishes once. An unknown id changes
    // nothing but still publishes.
    template <class F> void edit(const QString &id, F change)
    {
        auto s = state();
        for (auto &q : s.questions)
            if (q.id == id)
                change(q);
        publish(s);
    }
    int m_made = 1;
};

class PollEditorTest : public kelvara::testing::ThemedWindowTest {
protected:
    PollEditorTest()
        : ThemedWindowTest({1920, 1080})
    {
    }
    void SetUp() override
    {
        ThemedWindowTest::SetUp();
        make(false);
    }
    // Deletes the previous editor first, so pointers to its widgets are dead after a second call.
    // On the first call the pointer is null and the delete does nothing. The holder is kept, so a
    // new editor starts from whatever state the test has reached.
    void make(bool webinar)
    {
        delete editor;
        editor = new PollEditor({.create = &holder,
                                 .startParams =
                                     [] {
                                         return ev::CreatePoll{u"room"_s, u"session"_s, u"me"_s};
                                     },
                                 .isWebinar = [webinar] { return webinar; },
                                 .close = [this] { ++closed; }},
                                &m_window);
        editor->resize(1088, 900);
        editor->show();
        settle();
    }
    // Runs three rounds because handling one event can post others, such as layout requests, which
    // a later round picks up. It doesn't wait for time to pass.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <class T = QWidget> T *child(const QString &name) const
    {
        return childNamed<T>(editor, name);
    }
    // findChildren also returns hidden widgets, so they are filtered out here. isVisibleTo asks
    // whether the widget would show if the editor did, which doesn't depend on the window being on
    // screen.
    template <class T = QWidget> QList<T *> all(const QString &name) const
    {
        QList<T *> shown;
        for (T *w : editor->findChildren<T *>(name))
            if (w->isVisibleTo(editor))
                shown << w;
        return shown;
    }
    void tap(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }
    // Through the window, so the press lands where a person's would.
    void clickInWindow(QWidget *w)
    {
        // mapTo needs m_window to be an ancestor of the widget, which holds for a menu only if it
        // lives inside this window.
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {},
                          w->mapTo(&m_window, w->rect().center()));
        settle();
    }
    static QLineEdit *line(ui::AppTextField *field)
    {
        return qobject_cast<QLineEdit *>(field->input());
    }
    // Expects a closed dropdown. It opens the list, copies the labels while the list is open, and
    // closes it again so that the next call also starts from a closed one.
    QStringList dropdownLabels(const QString &name)
    {
        auto *dropdown = child<ui::AppDropdown>(name);
        dropdown->toggle();
        settle();
        QStringList labels;
        for (auto *item : dropdown->list()->findChildren<ui::CheckmarkItem *>())
            labels << item->label();
        dropdown->toggle();
        settle();
        return labels;
    }

    EditorHolder holder;
    PollEditor *editor = nullptr;
    // Counts calls of the close callback, so a test can tell one close from two as well as from
    // none.
    int closed = 0;
};

TEST_F(PollEditorTest, AFreshEditorShowsOneQuestionWithTwoAnswersAndTheDefaults)
{
    ASSERT_EQ(all(u"questionCard"_s).size(), 1);
    EXPECT_EQ(child<ui::KitLabel>(u"questionTitle"_s)->text(), u"Question 1"_s);
    // A single question can't be deleted, and neither can one of only two answers, so a fresh
    // draft has no delete button of either kind.
    EXPECT_TRUE(all(u"deleteQuestion"_s).isEmpty());
    EXPECT_EQ(all(u"answerField"_s).size(), 2);
    EXPECT_TRUE(all(u"deleteAnswer"_s).isEmpty());
    EXPECT_EQ(all(u"addAnswer"_s).size(), 1);
    EXPECT_EQ(all(u"addQuestion"_s).size(), 1);
    EXPECT_EQ(child<ui::AppDropdown>(u"durationDropdown"_s)->boxText(), u"No timer"_s);
    EXPECT_EQ(child<ui::AppDropdown>(u"audienceDropdown"_s)->boxText(), u"For everyone"_s);
    EXPECT_EQ(dropdownLabels(u"durationDropdown"_s),
              QStringList({u"No timer"_s, u"1 min"_s, u"2 min"_s, u"5 min"_s, u"10 min"_s}));
}

TEST_F(PollEditorTest, QuestionsAndAnswersStopAtFiveAndDeleteButtonsFollowTheirCounts)
{
    tap(child(u"addQuestion"_s));
    ASSERT_EQ(all(u"questionCard"_s).size(), 2);
    EXPECT_EQ(all(u"deleteQuestion"_s).size(), 2) << "both cards can go once there are two";
    // Two questions are there already, so three more taps reach the limit of five, where the add
    // button disappears.
    for (int k = 0; k < 3; ++k)
        tap(child(u"addQuestion"_s));
    EXPECT_EQ(all(u"questionCard"_s).size(), 5);
    EXPECT_TRUE(all(u"addQuestion"_s).isEmpty());
    const auto titles = editor->findChildren<ui::KitLabel *>(u"questionTitle"_s);
    EXPECT_EQ(titles.last()->text(), u"Question 5"_s);

    auto *first = all(u"questionCard"_s).first();
    // The first card begins with two answers: this tap makes three, and the two after the check
    // make five.
    tap(childNamed<QWidget>(first, u"addAnswer"_s));
    EXPECT_EQ(first->findChildren<QWidget *>(u"deleteAnswer"_s).size(), 3)
        << "three answers: every row has its trash";
    tap(childNamed<QWidget>(first, u"addAnswer"_s));
    tap(childNamed<QWidget>(first, u"addAnswer"_s));
    EXPECT_EQ(first->findChildren<ui::AppTextField *>(u"answerField"_s).size(), 5);
    // At the limit the button is still in the card but hidden, so the check is on its visibility
    // and not on whether it can be found.
    EXPECT_FALSE(childNamed<QWidget>(first, u"addAnswer"_s)->isVisibleTo(editor));

    // Going from five answers back to two in one step shows that the delete buttons also go away
    // when the count falls.
    holder.set(models::CreatePollState{.questions = {draftQuestion(u"q1"_s)}});
    settle();
    EXPECT_TRUE(all(u"deleteAnswer"_s).isEmpty()) << "two answers: no trash";
}

TEST_F(PollEditorTest, ACardAndTheQuestionsColumnFollowTheirContentFromTheTop)
{
    // Time moves only through advance(), which makes the heights in the middle of an animation
    // repeatable. The clock is set up before the tap that starts the animation.
    kelvara::testing::ManualClock clock;
    auto *card = all(u"questionCard"_s).first();
    QWidget *column = card->parentWidget();
    const int cardBefore = card->height();
    const int top = card->mapTo(editor, QPoint()).y();
    tap(child(u"addAnswer"_s));
    // The layout's size hint already counts the third answer, while the card's real height is
    // still on its way there. The hint is therefore the goal to compare with.
    const int cardGoal = card->layout()->sizeHint().height();
    ASSERT_GT(cardGoal, cardBefore);

    clock.advance(100ms);
    EXPECT_GT(card->height(), cardBefore);
    EXPECT_LT(card->height(), cardGoal) << "half way through";
    EXPECT_EQ(card->mapTo(editor, QPoint()).y(), top) << "the top stays put";
    // 100 ms and 120 ms make 220 ms, just past the card's 200 ms, while the column around it is
    // still growing.
    clock.advance(120ms);
    EXPECT_EQ(card->height(), cardGoal) << "a card takes 200 ms";
    EXPECT_LT(column->height(), column->layout()->sizeHint().height()) << "the column takes longer";
    // At 540 ms in total the column has reached the height its own layout asks for.
    clock.advance(320ms);
    EXPECT_EQ(column->height(), column->layout()->sizeHint().height());

    tap(all(u"deleteAnswer"_s).last());
    clock.advance(600ms);
    EXPECT_EQ(card->height(), cardBefore) << "and shrinks back the same way";
}

TEST_F(PollEditorTest, TheQuestionMenuSwitchesTheAnswerKindAndTheRequiredFlag)
{
    // Finishing the opening animation puts the rows in their final place, which matters because
    // clickInWindow aims at a position in the window. The draft has one question, so the first
    // panel found is the right one.
    const auto openMenu = [this] {
        auto *panel = editor->findChild<ui::PopupMenuPanel *>();
        panel->tapAnchor();
        settle();
        panel->menu()->finishAnimations();
        return panel->menu();
    };
    auto *menu = openMenu();
    EXPECT_TRUE(childNamed<ui::CheckmarkItem>(menu, u"singleAnswer"_s)->selected());
    EXPECT_FALSE(childNamed<ui::CheckmarkItem>(menu, u"multipleAnswers"_s)->selected());
    clickInWindow(childNamed<QWidget>(menu, u"multipleAnswers"_s));
    auto *panel = editor->findChild<ui::PopupMenuPanel *>();
    // Choosing a row closes the menu on its own, which is awaited in real time for up to 3
    // seconds. It must be closed before openMenu taps the same anchor again.
    EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->isOpen(); }, 3000));
    EXPECT_TRUE(holder.state().questions[0].isMultiAnswersType);

    menu = openMenu();
    EXPECT_TRUE(childNamed<ui::CheckmarkItem>(menu, u"multipleAnswers"_s)->selected());
    clickInWindow(childNamed<QWidget>(menu, u"requiredQuestion"_s));
    EXPECT_TRUE(holder.state().questions[0].isRequiredQuestion);
}

TEST_F(PollEditorTest, TheAudiencesDependOnTheRoomType)
{
    EXPECT_EQ(dropdownLabels(u"audienceDropdown"_s),
              QStringList({u"For everyone"_s, u"For speakers"_s}));
    // The room type is handed over when the editor is built, so a second editor is made for the
    // webinar.
    make(true);
    EXPECT_EQ(
        dropdownLabels(u"audienceDropdown"_s),
        QStringList({u"For everyone"_s, u"For listeners"_s, u"For speakers and listeners"_s}));
}

TEST_F(PollEditorTest, FieldsRefuseThe81stCharacterAndTypingKeepsTheCaret)
{
    for (auto *field : {child<ui::AppTextField>(u"questionField"_s),
                        all<ui::AppTextField>(u"answerField"_s).first()}) {
        auto *input = line(field);
        input->setFocus();
        // The 80 characters fill the field exactly, and the single key after them has to be
        // refused without changing the text.
        QTest::keyClicks(input, QString(80, u'x'));
        QTest::keyClick(input, Qt::Key_Y);
        settle();
        EXPECT_EQ(input->text(), QString(80, u'x'));
    }
    EXPECT_EQ(holder.state().questions[0].question, QString(80, u'x'));

    auto *input = line(child<ui::AppTextField>(u"questionField"_s));
    input->clear();
    // Each key publishes a new state that comes back to the field. With "Lunch" and the caret at
    // 2, typing "ab" gives "Luabnch" and a caret at 4. If the returning state set the text anew,
    // the caret would jump to the end after "a" and "b" would land there.
    QTest::keyClicks(input, u"Lunch"_s);
    input->setCursorPosition(2);
    QTest::keyClicks(input, u"ab"_s);
    settle();
    EXPECT_EQ(holder.state().questions[0].question, u"Luabnch"_s);
    EXPECT_EQ(input->text(), u"Luabnch"_s);
    EXPECT_EQ(input->cursorPosition(), 4) << "the state coming back leaves the caret";
}

TEST_F(PollEditorTest, AnEmptyAnswerIsMarkedAloneUntilItIsTyped)
{
    auto fields = all<ui::AppTextField>(u"answerField"_s);
    line(child<ui::AppTextField>(u"questionField"_s))->setText(u"Where?"_s);
    line(fields[0])->setText(u"Here"_s);
    settle();
    tap(child(u"startPoll"_s));
    // Looked up again because the start has published a new state since the first lookup.
    fields = all<ui::AppTextField>(u"answerField"_s);
    EXPECT_EQ(fields[0]->messageText(), QString());
    EXPECT_EQ(fields[1]->messageText(), u"Must be filled"_s);
    EXPECT_EQ(child<ui::AppTextField>(u"questionField"_s)->messageText(), QString());
    // An empty answer leaves the request status alone, so nothing tells the editor to close.
    EXPECT_EQ(closed, 0);

    line(fields[1])->setFocus();
    QTest::keyClicks(line(fields[1]), u"There"_s);
    settle();
    EXPECT_EQ(fields[1]->messageText(), QString());
}

TEST_F(PollEditorTest, ARefusedStartSaysWhyAndKeepsTheDraftAndASuccessCloses)
{
    line(child<ui::AppTextField>(u"questionField"_s))->setText(u"Where?"_s);
    for (auto *field : all<ui::AppTextField>(u"answerField"_s))
        line(field)->setText(u"Here"_s);
    settle();
    holder.outcome = RequestFailure{Failure(CreatePollFailure{})};
    tap(child(u"startPoll"_s));
    EXPECT_EQ(child<ui::KitLabel>(u"startFailure"_s)->text(), u"Failed to create poll"_s);
    EXPECT_EQ(line(child<ui::AppTextField>(u"questionField"_s))->text(), u"Where?"_s);
    EXPECT_TRUE(child<ui::PriorityButton>(u"startPoll"_s)->tappable());
    EXPECT_EQ(closed, 0);

    // The holder goes straight from a start to its outcome, so the loading state is set by hand.
    // While it lasts the button can't be tapped and the earlier failure text is gone.
    auto busy = holder.state();
    busy.createPollStatus = RequestLoading{};
    holder.set(busy);
    settle();
    EXPECT_FALSE(child<ui::PriorityButton>(u"startPoll"_s)->tappable());
    EXPECT_EQ(child<ui::KitLabel>(u"startFailure"_s)->text(), QString());

    holder.outcome = RequestSuccess{};
    // The loading status has to be taken back first, since the button would ignore the next tap.
    // The two counted starts are the refused one and the successful one.
    auto again = holder.state();
    again.createPollStatus = RequestInitial{};
    holder.set(again);
    settle();
    tap(child(u"startPoll"_s));
    EXPECT_EQ(holder.starts, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(PollEditorTest, TheAnchoredEditorClosesOnlyAfterASuccessfulStart)
{
    // Removes the fixture's editor so that the search by name in the window can only find the one
    // in the popup. The pointer is cleared because it would otherwise point to a deleted widget.
    delete editor;
    editor = nullptr;
    auto *anchor = new QWidget(&m_window);
    anchor->setGeometry(100, 900, 200, 40);
    anchor->show();
    EditorHolder own;
    // A QPointer becomes null when its object is destroyed, which is how the end of the test sees
    // that the popup is really gone and not just hidden.
    QPointer<ui::AnchoredPopup> popup = PollEditor::openAnchored(
        anchor, {.create = &own, .startParams = [] { return ev::CreatePoll{}; }});
    ASSERT_TRUE(popup);
    popup->finishAnimations();
    settle();
    auto *shown = childNamed<PollEditor>(&m_window, u"pollEditor"_s);
    // Fills the question and all answers in one go, so the outcome of the start depends only on
    // what the holder was told to answer.
    for (auto *field : shown->findChildren<ui::AppTextField *>())
        line(field)->setText(u"Filled"_s);
    settle();
    own.outcome = RequestFailure{Failure(CreatePollFailure{})};
    tap(childNamed<QWidget>(shown, u"startPoll"_s));
    EXPECT_TRUE(popup) << "a refused start keeps it open";
    auto retry = own.state();
    retry.createPollStatus = RequestInitial{};
    own.set(retry);
    own.outcome = RequestSuccess{};
    tap(childNamed<QWidget>(shown, u"startPoll"_s));
    EXPECT_TRUE(QTest::qWaitFor([&popup] { return popup.isNull(); }, 3000));
}

// The pictures aren't compared with anything. The test fails only if the window isn't exposed or a
// grab returns an empty result.
TEST(PollEditorLook, GrabsTheEditorInBothLanguages)
{
    for (const Language language : {Language::ru, Language::en}) {
        QWidget window;
        ui::ThemeScope::install(&window, ui::ThemeExtensions::dark());
        new LocalizationScope(&window, LocalizedTexts(language));
        window.resize(1920, 1080);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EditorHolder holder;
        // Mixes a filled answer with a marked one, and adds a second question with three answers
        // so that both kinds of delete button appear in the picture.
        auto state = holder.state();
        state.questions[0].question = u"Lunch?"_s;
        state.questions[0].answers[0].text = u"Pizza"_s;
        state.questions[0].answers[1].failure = Failure(RequiredFieldEmptyFailure{});
        state.questions.append(draftQuestion(u"q2"_s));
        state.questions[1].answers.append(draftAnswer(u"q2-3"_s));
        holder.set(state);
        auto *editor = new PollEditor({.create = &holder}, &window);
        // Centres the editor in the window: (1920 - 1088) / 2 is 416 and (1080 - 900) / 2 is 90.
        editor->setGeometry(416, 90, 1088, 900);
        editor->show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_FALSE(kelvara::testing::grabToPng(
                         window, u"poll_editor_"_s + (language == Language::ru ? u"ru"_s : u"en"_s))
                         .isEmpty());
    }
}

} // namespace
