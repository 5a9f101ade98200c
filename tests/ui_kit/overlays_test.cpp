/*
 * Exercises the kit's overlays (dropdown, popup menu, anchored popup, panel stack) with simulated
 * clicks and keys inside a real themed window, and checks the scroll correction of a list as plain
 * arithmetic. Timed tests stop one millisecond before a phase ends and then step over the
 * boundary, which pins the duration from both sides. Choices and answers are collected by
 * callbacks into local vectors, so their number and order are checked along with their values. The
 * clock is declared ahead of the window and therefore outlives the widgets in it.
 */
#include "support/manual_clock.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/layout/list_position_keeper.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/overlay/panel_stack.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;
using kelvara::testing::ManualClock;
using ms = std::chrono::milliseconds;

namespace {
// Host for the overlays: the theme is in place before the first show, and 900 x 600 is the size
// that the expected positions below are worked out from. The result of the exposure wait is
// dropped, so a timeout there does not fail a test by itself.
struct Window : QWidget {
    Window()
    {
        ThemeScope::install(this, ThemeExtensions::light());
        resize(900, 600);
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }
};
// Items with the integer values 1 to n, each labelled with its own digits; an n below 1 gives an
// empty list.
std::vector<DropdownItem> numbers(int n)
{
    std::vector<DropdownItem> items;
    for (int i = 1; i <= n; ++i)
        items.push_back({i, QString::number(i), {}});
    return items;
}
} // namespace

TEST(Dropdown, ChoosesReportsAndClosesAfterADelay)
{
    ManualClock clock;
    Window w;
    auto *dropdown = new AppDropdown(numbers(8), 9, {.label = u"Rooms"_s}, &w);
    EXPECT_EQ(dropdown->boxText(), QString()); // no item matches: unchanged
    dropdown->setValue(2);
    EXPECT_EQ(dropdown->boxText(), u"2"_s);
    std::vector<QVariant> chosen;
    dropdown->setOnChanged([&](const QVariant &v) { chosen.push_back(v); });
    dropdown->setGeometry(16, 16, 300, dropdown->sizeHint().height());
    dropdown->show();
    QTest::mouseClick(dropdown, Qt::LeftButton, {}, dropdown->boxRect().center());
    ASSERT_TRUE(dropdown->isOpen());
    ASSERT_NE(dropdown->list(), nullptr);
    // One millisecond short of the opening, then the last one: an animation that ran shorter or
    // longer would fail one of the two checks.
    clock.advance(ms(AppDropdown::kAnimMs - 1));
    EXPECT_TRUE(dropdown->list()->isAnimating());
    clock.advance(ms(1));
    EXPECT_FALSE(dropdown->list()->isAnimating());
    // Six rows fit; the rest scroll.
    EXPECT_LE(dropdown->list()->height(), 6 * 57 + 2);
    // With rows of 57 px this allows 340 to 344 px around 6 * 57 = 342, leaving 2 px either way
    // for borders.
    EXPECT_GE(dropdown->list()->height(), 6 * 57 - 2);
    auto rows = dropdown->list()->findChildren<KitControl *>(u"option"_s);
    // All eight rows exist as widgets, including the two that have to be scrolled to, so rows[1]
    // is the item with value 2.
    ASSERT_EQ(rows.size(), 8);
    // Choosing the selected item again still reports it, and closes 150 ms later.
    QTest::mouseClick(rows[1], Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<QVariant>{2});
    // Closing has two phases: for kCloseDelayMs the dropdown still counts as open, then isOpen()
    // turns false while the list lives on for kAnimMs to play its closing. list() has to be
    // checked for null before it is used in either phase.
    clock.advance(ms(AppDropdown::kCloseDelayMs - 1));
    EXPECT_TRUE(dropdown->isOpen());
    ASSERT_NE(dropdown->list(), nullptr);
    EXPECT_FALSE(dropdown->list()->isClosing());
    clock.advance(ms(1));
    EXPECT_FALSE(dropdown->isOpen());
    ASSERT_NE(dropdown->list(), nullptr) << "the list plays out its closing";
    EXPECT_TRUE(dropdown->list()->isClosing());
    clock.advance(ms(AppDropdown::kAnimMs));
    EXPECT_EQ(dropdown->list(), nullptr);
    // An empty item list never opens.
    dropdown->setItems({});
    QTest::mouseClick(dropdown, Qt::LeftButton, {}, dropdown->boxRect().center());
    EXPECT_EQ(dropdown->list(), nullptr);
}

TEST(Dropdown, OutsidePressCloses)
{
    ManualClock clock;
    Window w;
    auto *dropdown = new AppDropdown(numbers(3), 1, {}, &w);
    dropdown->setOnChanged([](const QVariant &) {});
    dropdown->setGeometry(16, 16, 300, dropdown->sizeHint().height());
    dropdown->show();
    dropdown->toggle();
    clock.advance(ms(AppDropdown::kAnimMs));
    // The press goes to the window itself, well right of the box that ends at x = 316, so the
    // dropdown has to notice a press that was never delivered to it.
    QTest::mouseClick(&w, Qt::LeftButton, {}, {800, 500});
    EXPECT_FALSE(dropdown->isOpen());
    clock.advance(ms(AppDropdown::kAnimMs - 1));
    EXPECT_NE(dropdown->list(), nullptr);
    clock.advance(ms(1));
    EXPECT_EQ(dropdown->list(), nullptr);
}

TEST(PopupMenu, OpensBesideAnchorIgnoresTapsWhileMovingAndReportsChoices)
{
    ManualClock clock;
    Window w;
    std::vector<QVariant> chosen;
    std::vector<bool> anchorStates;
    std::vector<MenuEntry> entries{MenuActionItem{1, u"One"_s},
                                   MenuHeaderEntry{[] {
                                                       auto *view = new QWidget;
                                                       view->setFixedHeight(40);
                                                       return view;
                                                   },
                                                   QVariant(QString())}};
    // The builder makes a new anchor widget for each open state, so anchorStates records the
    // changes: false when built, true on opening, and false again only after the menu has finished
    // closing.
    auto *panel = new PopupMenuPanel(
        [&](bool open) {
            anchorStates.push_back(open);
            auto *anchor = new QWidget;
            anchor->setFixedSize(40, 40);
            return anchor;
        },
        entries, [&](const QVariant &v) { chosen.push_back(v); }, {.menuWidth = 240}, &w);
    panel->setGeometry(850, 550, 40, 40);
    panel->show();
    QTest::mouseClick(panel, Qt::LeftButton);
    clock.advance(ms(PopupMenuPanel::kOpenMs - 1));
    // Were this tap handled, it would reach a panel that is already open; isOpen() staying true
    // shows that it changed nothing.
    QTest::mouseClick(panel, Qt::LeftButton); // within the opening: ignored
    ASSERT_TRUE(panel->isOpen());
    clock.advance(ms(1));
    ASSERT_NE(panel->menu(), nullptr);
    EXPECT_FALSE(panel->menu()->isAnimating());
    // Bottom-right anchor: above and to the left, right edges aligned, 12 px above.
    const QRect menu = panel->menu()->geometry();
    // QRect::right() and bottom() are inclusive: the anchor spans 850 to 889, and bottom() + 1 is
    // the outer edge, here 538.
    EXPECT_EQ(menu.right(), 889);
    EXPECT_EQ(menu.bottom() + 1, 550 - 12);
    EXPECT_EQ(anchorStates, (std::vector<bool>{false, true}));
    auto rows = panel->menu()->findChildren<KitControl *>(u"entry"_s);
    ASSERT_EQ(rows.size(), 2);
    QTest::mouseClick(rows[1], Qt::LeftButton); // a header with an empty text value
    EXPECT_EQ(chosen, std::vector<QVariant>{QVariant(QString())});
    clock.advance(ms(PopupMenuPanel::kCloseDelayMs));
    ASSERT_NE(panel->menu(), nullptr);
    EXPECT_TRUE(panel->menu()->isClosing());
    clock.advance(ms(PopupMenuPanel::kCloseMs - 1));
    EXPECT_TRUE(panel->isOpen()) << "the anchor turns back once the menu is gone";
    clock.advance(ms(1));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(anchorStates, (std::vector<bool>{false, true, false}));
}

TEST(PopupMenu, VeryShortWindowKeepsOneRowInsideAndScrollsTheRest)
{
    ManualClock clock;
    Window w;
    // Three rows of 56 px need 168 px, far more than the 70 px window offers, so the menu must
    // shrink instead of running over an edge.
    w.resize(400, 70);
    std::vector<MenuEntry> entries{MenuActionItem{1, u"One"_s}, MenuActionItem{2, u"Two"_s},
                                   MenuActionItem{3, u"Three"_s}};
    auto *panel = new PopupMenuPanel(
        [](bool) {
            auto *anchor = new QWidget;
            anchor->setFixedSize(24, 24);
            return anchor;
        },
        entries, [](const QVariant &) {}, {.menuWidth = 200}, &w);
    panel->setGeometry(10, 10, 24, 24);
    panel->show();
    QTest::mouseClick(panel, Qt::LeftButton);
    clock.advance(ms(PopupMenuPanel::kOpenMs));
    ASSERT_NE(panel->menu(), nullptr);
    const QRect menu = panel->menu()->geometry();
    EXPECT_GE(menu.top(), 0);
    EXPECT_LE(menu.bottom(), 69);
    EXPECT_EQ(menu.height(), 58); // one 56 px row and the frame's border
    auto *scroll = panel->menu()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // A range above zero proves that the rows cut off by the one-row height can still be reached.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST(AnchoredPopup, AnswersNoneWithoutAnchorAndOnBarrierTap)
{
    ManualClock clock;
    Window w;
    std::vector<std::optional<QVariant>> answers;
    QWidget hidden;
    // With no point given and an anchor widget that was never shown there is no place to open at.
    // The callback has already run when show() returns null, as the check below passes no time in
    // between.
    EXPECT_EQ(AnchoredPopup::show(&w, new QWidget, std::nullopt, 0, &hidden,
                                  [&](auto a) { answers.push_back(a); }),
              nullptr);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());

    auto *card = new QWidget;
    card->resize(200, 100);
    // The point (50, 60) has no effect on where the card settles; only the window's centre and the
    // offset of -80 count there.
    auto *popup = AnchoredPopup::show(&w, card, QPointF(50, 60), -80, nullptr,
                                      [&](auto a) { answers.push_back(a); });
    ASSERT_NE(popup, nullptr);
    popup->finishAnimations();
    // Settled: centred, 80 px above the window's centre.
    EXPECT_EQ(popup->cardRect().center(), QPointF(450, 300 - 80));
    // The 200 x 100 card centred at (450, 220) covers x 350 to 550 and y 170 to 270. Both clicks
    // are sent to the popup, which has to tell card from barrier by position.
    QTest::mouseClick(popup, Qt::LeftButton, {}, {450, 220}); // on the card: nothing
    QTest::mouseClick(popup, Qt::LeftButton, {}, {10, 590});  // on the barrier
    clock.advance(ms(AnchoredPopup::kTransitionMs - 1));
    EXPECT_EQ(answers.size(), 1u) << "the answer comes once the card has played out";
    clock.advance(ms(1));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].has_value());

    auto *question = new QWidget;
    question->resize(100, 50);
    auto *asked = AnchoredPopup::show(&w, question, QPointF(0, 0), 0, nullptr,
                                      [&](auto a) { answers.push_back(a); });
    // Called with no time passed since show(), so closing works before the opening has ended, and
    // the value still arrives only after a full transition.
    asked->closeWith(true);
    clock.advance(ms(AnchoredPopup::kTransitionMs));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers.back(), QVariant(true));
}

TEST(AnchoredPopup, TakesTheKeyboardAndEscAnswersNone)
{
    ManualClock clock;
    Window w;
    w.show();
    w.activateWindow();
    int pageKeys = 0;
    // Stands for the page under the popup and counts each key that reaches it. The counter pointer
    // has no initial value, so it is set before the page can get the focus.
    struct Page : QWidget {
        int *keys;
        void keyPressEvent(QKeyEvent *) override { ++*keys; }
    };
    auto *page = new Page;
    page->keys = &pageKeys;
    page->setParent(&w);
    page->setFocusPolicy(Qt::StrongFocus);
    page->show();
    page->setFocus();
    std::vector<std::optional<QVariant>> answers;
    auto *card = new QWidget;
    card->resize(200, 100);
    auto *popup = AnchoredPopup::show(&w, card, QPointF(50, 60), 0, nullptr,
                                      [&](auto a) { answers.push_back(a); });
    ASSERT_NE(popup, nullptr);
    clock.advance(ms(AnchoredPopup::kTransitionMs)); // it takes the keyboard once it is open
    // Focus also depends on the window becoming active, which the platform reports through the
    // event loop, so it is polled for up to a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->hasFocus(); }, 1000));
    // Sent to whichever widget holds the focus, not to the popup by name, so a page that had kept
    // the keyboard would be caught by its counter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    clock.advance(ms(AnchoredPopup::kTransitionMs));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    EXPECT_EQ(pageKeys, 0); // the page below never saw the Esc
}

TEST(PanelStack, SlidesAndClosesOnOutsideTap)
{
    Window w;
    auto *stack = new PanelStack(&w);
    stack->setGeometry(w.rect());
    stack->show();
    auto *first = new QWidget;
    first->resize(300, 600);
    auto *second = new QWidget;
    second->resize(300, 600);
    stack->push(first);
    stack->finishAnimations();
    // Panels rest against the right edge: 900 - 300 = 600.
    EXPECT_EQ(first->x(), 600);
    stack->push(second);
    stack->finishAnimations();
    EXPECT_EQ(second->x(), 600);
    EXPECT_EQ(first->x(), 600 - 300);                        // covered: one width to the left
    QTest::mouseClick(second, Qt::LeftButton, {}, {10, 10}); // on the panel: stays
    EXPECT_EQ(stack->count(), 2);
    // At x = 100 the press is left of both panels, as the covered one starts at 300. One press
    // removes one panel, and the panel below slides back to 600.
    QTest::mouseClick(&w, Qt::LeftButton, {}, {100, 100}); // outside: closes the top one
    stack->finishAnimations();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(first->x(), 600);
}

// The keeper remembers item 7 at offset 300. If the item is now found at 340, it has moved by 40,
// so a proposed 500 becomes 540; a proposed 50 lies within the threshold of 100 and is returned as
// it is.
TEST(ListPositionKeeper, CorrectsOnlyBeyondTheThreshold)
{
    struct Case {
        const char *name;
        bool remembered;
        double proposed;
        std::optional<double> itemOffset;
        double expected;
    } cases[] = {
        {"reading older messages: the message stays", true, 500, 340, 540},
        {"near the newest: as usual", true, 50, 340, 50},
        {"nothing remembered", false, 500, 340, 500},
        {"message not laid out", true, 500, std::nullopt, 500},
    };
    for (const auto &c : cases) {
        ListPositionKeeper keeper(100);
        if (c.remembered)
            keeper.remember(7, 300);
        const double result = keeper.correct(c.proposed, 0, [&](int index) {
            EXPECT_EQ(index, 7);
            return c.itemOffset;
        });
        EXPECT_DOUBLE_EQ(result, c.expected) << c.name;
        // One call to correct() uses up what was remembered, even when the item has no offset or
        // no correction was made.
        EXPECT_FALSE(keeper.pending()) << c.name;
    }
}

#include <QLineEdit>

// Typed text and chosen value are separate here: "11:45" matches no item, yet it stays in the box
// and nothing is reported as chosen.
TEST(Dropdown, EditableBoxChangesOnlyTheText)
{
    Window w;
    std::vector<DropdownItem> times{{u"10:00"_s, u"10:00"_s, {}}, {u"10:30"_s, u"10:30"_s, {}}};
    std::vector<QVariant> chosen;
    // Keeps digits and one colon, at most five characters.
    auto timeFormatter = [](const QString &old, const QString &typed) {
        QString kept;
        for (QChar ch : typed)
            if (ch.isDigit() || (ch == u':' && !kept.contains(u':')))
                kept += ch;
        // A sixth character brings back the previous text whole, rather than cutting the new one
        // short.
        return kept.size() > 5 ? old : kept;
    };
    auto *dropdown = new AppDropdown(
        times, u"10:00"_s,
        {.hint = u"--:--"_s, .listGap = 8, .editable = true, .formatter = timeFormatter}, &w);
    dropdown->setOnChanged([&](const QVariant &v) { chosen.push_back(v); });
    dropdown->setGeometry(16, 16, 200, dropdown->sizeHint().height());
    dropdown->show();
    auto *editor = dropdown->findChild<QLineEdit *>(u"dropdownEditor"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"10:00"_s);
    editor->clear();
    // Keys arrive one by one, so the text grows as 1, 1, 11, 11:, 11:4, 11:4, 11:45, with the
    // letters dropped as they come.
    QTest::keyClicks(editor, u"1a1:4x5"_s);
    EXPECT_EQ(dropdown->boxText(), u"11:45"_s);
    EXPECT_TRUE(chosen.empty());
    // A click into the text field must open the list too, not just place the cursor.
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_TRUE(dropdown->isOpen());
}
