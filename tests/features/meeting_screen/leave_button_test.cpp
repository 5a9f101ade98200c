// The Leave button on its own: which card a tap opens, what each card's buttons do, the texts in
// both wordings and languages, and where the cards hang.
#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/bars/leave_button.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

using room::LeaveButton;
using room::LeaveChoicePopup;
using room::LeaveConfirmPopup;

// A test builds the window with make, sets the rights and the setting with showView, then taps.
// The button's two callbacks only append to acted, so a test reads what was done from that list
// and what is open from the window's visible children.
class LeaveButtonTest : public ::testing::Test {
protected:
    // The button at the bottom-right corner of a window of that size, or where asked.
    void make(QSize windowSize = {1280, 800}, Language language = Language::en,
              std::optional<QPoint> at = std::nullopt)
    {
        // A test may call make several times. The new window is built first and the assignment
        // then deletes the old one with all its children, so widget pointers taken before the call
        // are dead afterwards.
        window = std::make_unique<QWidget>();
        window->resize(windowSize);
        // The window owns the scope as its child, so every window carries its own language and the
        // scope goes with it.
        new LocalizationScope(window.get(), LocalizedTexts(language));
        // The id passed to a callback is the one showView gives, so a leave is logged as "leave
        // daily" and an end as "end daily". The window owns the button; the member is a plain
        // pointer to it.
        leave = new LeaveButton(
            {.leaveMeeting = [this](const QString &id) { acted << u"leave "_s + id; },
             .endMeetingForAll = [this](const QString &id) { acted << u"end "_s + id; }},
            window.get());
        // A button placed by hand gets no layout, which would set its position again. Otherwise
        // the stretch takes the free height and pushes the button to the bottom, aligned right.
        if (at) {
            leave->move(*at);
        } else {
            auto *column = new QVBoxLayout(window.get());
            column->addStretch();
            column->addWidget(leave, 0, Qt::AlignRight);
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void showView(bool mayEndForAll, bool confirmOnLeave, bool broadcast = false)
    {
        leave->showView({u"daily"_s, confirmOnLeave, mayEndForAll, broadcast});
    }
    // A null widget, which is what buttonOf gives for a missing card or button, becomes a recorded
    // failure here instead of a crash at rect(). ASSERT returns from this helper only, so the test
    // body goes on.
    void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Runs the whole transition on the manual clock, so the checks after a press see the cards
        // settled and not halfway through opening or closing.
        clock.advance(std::chrono::milliseconds(LeaveButton::kTransitionMs));
    }
    void tapLeave() { press(leave->button()); }
    // The card that is open and live, if any.
    template <class Card> Card *open() const
    {
        // findChildren also returns hidden cards, so existence is not enough and visibility
        // decides. Null means that no card of this type is open.
        for (Card *card : window->findChildren<Card *>())
            if (card->isVisible())
                return card;
        return nullptr;
    }
    // Looks the card up afresh on every call, so no pointer to a card is kept across presses.
    // Gives null both when the card is closed and when it has no button of that name; tests that
    // read a label or colour need the button to be there.
    template <class Card> ui::PriorityButton *buttonOf(const char *name) const
    {
        Card *card = open<Card>();
        return card ? card->template findChild<ui::PriorityButton *>(QString::fromLatin1(name))
                    : nullptr;
    }
    // Window coordinates of a widget.
    QRect placed(const QWidget *widget) const
    {
        // The result shares its origin with window->rect(), so the two can be compared directly.
        return {widget->mapTo(window.get(), QPoint(0, 0)), widget->size()};
    }

    // Members are destroyed in reverse order, so being declared first also keeps the clock alive
    // until the window and its widgets are gone.
    ManualClock clock; // before the widgets it times
    std::unique_ptr<QWidget> window;
    LeaveButton *leave = nullptr;
    QStringList acted;
};

TEST_F(LeaveButtonTest, ATapLeavesAtOnceOrAsksByRightsAndSetting)
{
    make();
    struct Row {
        bool mayEndForAll, confirmOnLeave;
        bool choice, confirm;
        QStringList acted;
    };
    // The right to end for all decides first: with it the choice opens whatever the setting says,
    // as the last two rows show. The setting matters here only without that right: false leaves at
    // once, true opens the question.
    const Row rows[] = {
        {false, false, false, false, {u"leave daily"_s}},
        {false, true, false, true, {}},
        {true, false, true, false, {}},
        {true, true, true, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.mayEndForAll << row.confirmOnLeave);
        acted.clear();
        showView(row.mayEndForAll, row.confirmOnLeave);
        tapLeave();
        EXPECT_EQ(open<LeaveChoicePopup>() != nullptr, row.choice);
        EXPECT_EQ(open<LeaveConfirmPopup>() != nullptr, row.confirm);
        // Only a row that expects the question reads its choice, because open gives null in the
        // others.
        if (row.confirm) {
            EXPECT_EQ(open<LeaveConfirmPopup>()->choice(), room::LeaveChoice::leave);
        }
        EXPECT_EQ(acted, row.acted);
        // In the first row no card is open, so this tap may leave again. That is why acted is
        // compared before it and cleared at the start of each row.
        tapLeave(); // a second tap closes what it opened
        EXPECT_EQ(open<LeaveChoicePopup>(), nullptr);
        EXPECT_EQ(open<LeaveConfirmPopup>(), nullptr);
    }
}

TEST_F(LeaveButtonTest, TheModeratorsChoiceAsksBeforeEndingAlwaysAndBeforeLeavingBySetting)
{
    make();
    // Without the setting: "Leave the meeting" leaves at once.
    showView(true, false);
    // The comparison with a one-entry list below also proves that the callback ran once and that
    // nothing was logged as an end.
    tapLeave();
    press(buttonOf<LeaveChoicePopup>("leaveMeeting"));
    EXPECT_EQ(acted, QStringList{u"leave daily"_s});
    EXPECT_EQ(open<LeaveChoicePopup>(), nullptr);

    // Ending asks even so; No closes the question and the choice does not come back.
    acted.clear();
    // The view set above still holds, with the setting off, so a question that appears now is due
    // to the ending alone.
    tapLeave();
    press(buttonOf<LeaveChoicePopup>("endForAll"));
    ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
    EXPECT_EQ(open<LeaveConfirmPopup>()->choice(), room::LeaveChoice::finishForAll);
    EXPECT_EQ(open<LeaveChoicePopup>(), nullptr) << "the question replaces the choice";
    press(buttonOf<LeaveConfirmPopup>("leaveNo"));
    EXPECT_EQ(open<LeaveConfirmPopup>(), nullptr);
    EXPECT_EQ(open<LeaveChoicePopup>(), nullptr);
    EXPECT_TRUE(acted.isEmpty());

    // After No nothing is open, so the way to Yes starts again from the button itself.
    tapLeave();
    press(buttonOf<LeaveChoicePopup>("endForAll"));
    press(buttonOf<LeaveConfirmPopup>("leaveYes"));
    EXPECT_EQ(acted, QStringList{u"end daily"_s});
    EXPECT_EQ(open<LeaveConfirmPopup>(), nullptr);

    // With the setting, leaving asks too.
    acted.clear();
    // The same button takes the new setting through showView; no new window is needed.
    showView(true, true);
    tapLeave();
    press(buttonOf<LeaveChoicePopup>("leaveMeeting"));
    ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
    EXPECT_TRUE(acted.isEmpty());
    press(buttonOf<LeaveConfirmPopup>("leaveYes"));
    EXPECT_EQ(acted, QStringList{u"leave daily"_s});
}

// Ending for all cannot be undone: it is drawn as the danger action, and its question puts the
// keyboard on "No", so that Enter right away ends nothing.
TEST_F(LeaveButtonTest, EndingForAllLooksDangerousAndItsQuestionStartsOnNo)
{
    make();
    // The test below depends on keyboard focus, and QApplication has no focus widget while none of
    // its windows is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Read from the theme that applies to this window, so the test holds for whatever colour the
    // theme uses.
    const QColor danger = ui::appUiColorsOf(window.get()).fillError;
    showView(true, false);
    tapLeave();
    ASSERT_NE(buttonOf<LeaveChoicePopup>("endForAll"), nullptr);
    EXPECT_EQ(buttonOf<LeaveChoicePopup>("endForAll")->backgroundColor(), danger);
    EXPECT_NE(buttonOf<LeaveChoicePopup>("leaveMeeting")->backgroundColor(), danger);
    press(buttonOf<LeaveChoicePopup>("endForAll"));
    ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
    EXPECT_EQ(buttonOf<LeaveConfirmPopup>("leaveYes")->backgroundColor(), danger);
    // Focus may arrive only after events have run, so this waits up to 1000 ms of real time,
    // separate from the manual clock, and looks the button up again on each try.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == buttonOf<LeaveConfirmPopup>("leaveNo"); },
        1000));
    // The key goes to whichever widget has the focus, as it would from the user. This way round
    // press, the clock has to be advanced by hand.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    clock.advance(std::chrono::milliseconds(LeaveButton::kTransitionMs));
    EXPECT_TRUE(acted.isEmpty());
    EXPECT_EQ(open<LeaveConfirmPopup>(), nullptr);

    // Leaving is no danger: its question's "Yes" keeps the plain look.
    showView(false, true);
    tapLeave();
    ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
    EXPECT_NE(buttonOf<LeaveConfirmPopup>("leaveYes")->backgroundColor(), danger);
}

TEST_F(LeaveButtonTest, APressElsewhereClosesTheCardsAndReachesWhatItPressed)
{
    make();
    // The layout holds only the Leave button, so this one can be moved freely to the top-left, far
    // from the card. A child added to a window already shown stays hidden until show is called.
    auto *beneath = new ui::PriorityButton(u"Other"_s, ui::PriorityButtonSize::small,
                                           ui::PriorityButtonStyle::secondary, window.get());
    beneath->move(20, 20);
    beneath->show();
    int pressed = 0;
    beneath->setOnTap([&] { ++pressed; });
    showView(true, false);
    tapLeave();
    ASSERT_NE(open<LeaveChoicePopup>(), nullptr);
    press(beneath);
    EXPECT_EQ(open<LeaveChoicePopup>(), nullptr);
    // One click does both: it closes the card and still arrives at the button, exactly once.
    EXPECT_EQ(pressed, 1);
}

TEST_F(LeaveButtonTest, TextsFollowTheWordingAndTheLanguage)
{
    struct Row {
        Language language;
        bool broadcast;
        QString endForAll, leaveMeeting, leaveQuestion, endQuestion, yes, no;
    };
    // The rows cover both languages with both wordings. Yes and No depend on the language alone,
    // while the other texts change with the wording too.
    const Row rows[] = {
        {Language::en, false, u"End the meeting for all"_s, u"Leave the meeting"_s,
         u"Are you sure you want to leave the meeting?"_s,
         u"Are you sure you want to end the meeting for all participants?"_s, u"Yes"_s, u"No"_s},
        {Language::en, true, u"End the broadcast"_s, u"Leave the broadcast"_s,
         u"Are you sure you want to leave the broadcast?"_s,
         u"Are you sure you want to end the broadcast for all participants?"_s, u"Yes"_s, u"No"_s},
        {Language::ru, false, u"Завершить встречу для всех"_s, u"Покинуть встречу"_s,
         u"Вы действительно хотите покинуть встречу?"_s,
         u"Вы действительно хотите завершить встречу для всех участников?"_s, u"Да"_s, u"Нет"_s},
        {Language::ru, true, u"Завершить трансляцию"_s, u"Покинуть трансляцию"_s,
         u"Вы действительно хотите покинуть трансляцию?"_s,
         u"Вы действительно хотите завершить трансляцию для всех участников?"_s, u"Да"_s, u"Нет"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.endForAll.toStdString());
        // A window's language is fixed when make builds it, so each row needs a new window.
        make({1280, 800}, row.language);
        EXPECT_EQ(leave->button()->label(), row.language == Language::en ? u"Leave"_s : u"Выйти"_s);
        // With the setting on, both buttons of the choice lead to a question, so one row can check
        // both messages.
        showView(true, true, row.broadcast);
        tapLeave();
        ASSERT_NE(buttonOf<LeaveChoicePopup>("endForAll"), nullptr);
        EXPECT_EQ(buttonOf<LeaveChoicePopup>("endForAll")->label(), row.endForAll);
        EXPECT_EQ(buttonOf<LeaveChoicePopup>("leaveMeeting")->label(), row.leaveMeeting);
        if (row.broadcast && row.language == Language::ru)
            grabToPng(*window, u"leave-choice-broadcast-ru"_s);
        press(buttonOf<LeaveChoicePopup>("leaveMeeting"));
        ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
        EXPECT_EQ(open<LeaveConfirmPopup>()->message(), row.leaveQuestion);
        EXPECT_EQ(buttonOf<LeaveConfirmPopup>("leaveYes")->label(), row.yes);
        EXPECT_EQ(buttonOf<LeaveConfirmPopup>("leaveNo")->label(), row.no);
        // No closes the question without acting, and the next tap then opens the choice again for
        // the ending.
        press(buttonOf<LeaveConfirmPopup>("leaveNo"));
        tapLeave();
        press(buttonOf<LeaveChoicePopup>("endForAll"));
        ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
        EXPECT_EQ(open<LeaveConfirmPopup>()->message(), row.endQuestion);
        if (!row.broadcast && row.language == Language::en)
            grabToPng(*window, u"leave-confirm-end"_s);
        press(buttonOf<LeaveConfirmPopup>("leaveNo"));
    }
}

TEST_F(LeaveButtonTest, TheCardsHangAboveTheButtonsRightEdgeInsideTheWindow)
{
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        make(size);
        // The limit is strict: a window exactly kCompactBelowWidth wide still shows the label.
        const bool compact = size.width() < LeaveButton::kCompactBelowWidth;
        EXPECT_EQ(leave->button()->label().isEmpty(), compact);
        EXPECT_EQ(leave->button()->height(), 52);
        if (compact) {
            EXPECT_EQ(leave->button()->size(), QSize(52, 52));
            EXPECT_TRUE(leave->button()->label().isEmpty()) << "the icon only";
        }
        showView(true, false);
        tapLeave();
        auto *choice = open<LeaveChoicePopup>();
        ASSERT_NE(choice, nullptr);
        const QRect card = placed(choice);
        const QRect button = placed(leave->button());
        EXPECT_EQ(card.width(), 380);
        EXPECT_TRUE(window->rect().contains(card));
        // QRect::bottom() is the last row inside the rectangle, hence the 1. A card with top 100
        // and height 200 has bottom 299, so the button's top must be at 300 plus the gap. The
        // right edges are both inclusive and need no correction.
        EXPECT_EQ(card.bottom() + 1, button.top() - LeaveButton::kPopupGap);
        EXPECT_EQ(card.right(), button.right());
        press(buttonOf<LeaveChoicePopup>("endForAll"));
        ASSERT_NE(open<LeaveConfirmPopup>(), nullptr);
        EXPECT_TRUE(window->rect().contains(placed(open<LeaveConfirmPopup>())));
        if (compact)
            grabToPng(*window, u"leave-confirm-compact"_s);
    }

    // A button near the left edge: the card is kept inside.
    make({800, 600}, Language::en, QPoint(4, 540));
    showView(true, false);
    tapLeave();
    ASSERT_NE(open<LeaveChoicePopup>(), nullptr);
    EXPECT_TRUE(window->rect().contains(placed(open<LeaveChoicePopup>())));
}

} // namespace
} // namespace kelvara::testing
