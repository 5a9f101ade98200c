// The keyboard across the kit: the focus ring, Tab in reading order, layers that keep the
// keyboard, lists and menus driven by the arrows, the default button and the first field.
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/keyboard/form_keys.h"
#include "ui_kit/keyboard/reading_order.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {

struct Window : QWidget {
    Window()
    {
        ThemeScope::install(this, ThemeExtensions::dark());
        resize(900, 600);
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
    }
};

KitControl *tappable(KitControl *control)
{
    control->setOnTap([] {});
    return control;
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *target = focused() ? focused() : QApplication::activeWindow();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           60;
}

// The colour just inside the left edge of the ring's outline, half way down.
QColor ringPixel(KitControl &control)
{
    const QRectF bounds = control.focusRingShape().boundingRect();
    const QPoint at(int(std::lround(bounds.left())), int(bounds.center().y()));
    return control.grab().toImage().pixelColor(at);
}

} // namespace

TEST(FocusRing, EveryKitControlDrawsItInTheAccentWhileFocusedAndNotOtherwise)
{
    const std::vector<std::pair<const char *, std::function<KitControl *(QWidget *)>>> controls = {
        {"priority button",
         [](QWidget *p) {
             return tappable(new PriorityButton(u"Proceed"_s, PriorityButtonSize::large,
                                                PriorityButtonStyle::primary, p));
         }},
        {"inverted priority button",
         [](QWidget *p) {
             return tappable(new PriorityButton(u"Back"_s, PriorityButtonSize::large,
                                                PriorityButtonStyle::primaryInvert, p));
         }},
        {"kit button",
         [](QWidget *p) {
             return tappable(
                 new KitButton(KitButtonKind::accent, u"Confirm"_s, KitButtonScale::large, p));
         }},
        {"text button", [](QWidget *p) { return tappable(new AppTextButton(u"Guest"_s, p)); }},
        {"check box",
         [](QWidget *p) {
             auto *box = new LabeledCheckbox(false, {}, p);
             box->setOnChanged([](bool) {});
             return box;
         }},
        {"dropdown",
         [](QWidget *p) {
             auto *dropdown = new AppDropdown({{1, u"+7"_s}}, 1, {.label = u"Phone"_s}, p);
             dropdown->setOnChanged([](const QVariant &) {});
             return dropdown;
         }},
    };
    Window w;
    for (const auto &[name, make] : controls) {
        SCOPED_TRACE(name);
        KitControl *control = make(&w);
        control->setGeometry(QRect(QPoint(40, 40), control->sizeHint().expandedTo({120, 24})));
        control->show();
        const QColor accent = appUiColorsOf(control).outlineAccent;
        EXPECT_FALSE(near(ringPixel(*control), accent)) << "no ring without the focus";
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_TRUE(near(ringPixel(*control), accent)) << ringPixel(*control).name().toStdString();
        delete control;
    }
}

// A button that is a bare label keeps its ring clear of the label's pixels, in both languages'
// longest words: what the ring paints over and what the label paints never meet.
TEST(FocusRing, LeavesTheLabelsOfTextButtonsUncovered)
{
    const std::vector<std::pair<const char *, std::function<KitControl *(QWidget *)>>> controls = {
        {"link button, English",
         [](QWidget *p) {
             return tappable(new KitButton(KitButtonKind::app, KitTexts::english.close,
                                           KitButtonScale::middle, p));
         }},
        {"link button, Russian",
         [](QWidget *p) {
             return tappable(new KitButton(KitButtonKind::app, KitTexts::russian.close,
                                           KitButtonScale::middle, p));
         }},
        {"text button", [](QWidget *p) { return tappable(new AppTextButton(u"Guest"_s, p)); }},
    };
    Window w;
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    for (const auto &[name, make] : controls) {
        SCOPED_TRACE(name);
        KitControl *control = make(&w);
        control->setGeometry(QRect(QPoint(40, 40), control->sizeHint()));
        control->show();
        const QImage idle = w.grab(control->geometry()).toImage();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = w.grab(control->geometry()).toImage();
        const QColor background = w.grab(QRect(8, 8, 1, 1)).toImage().pixelColor(0, 0);
        int label = 0;
        int covered = 0;
        for (int y = 0; y < idle.height(); ++y)
            for (int x = 0; x < idle.width(); ++x) {
                if (distance(idle.pixelColor(x, y), background) < 60)
                    continue;
                ++label;
                if (distance(idle.pixelColor(x, y), focused.pixelColor(x, y)) >= 60)
                    ++covered;
            }
        EXPECT_GT(label, 0) << "the label is drawn";
        EXPECT_EQ(covered, 0) << "label pixels under the ring, of " << label;
        delete control;
    }
}

TEST(ReadingOrder, TabFollowsTheLayoutNotTheOrderOfMaking)
{
    Window w;
    const auto button = [&](const char *name, QRect at) {
        auto *b = tappable(new PriorityButton(QString::fromLatin1(name), PriorityButtonSize::small,
                                              PriorityButtonStyle::primary));
        b->setObjectName(QString::fromLatin1(name));
        b->setParent(&w);
        b->setGeometry(at);
        b->show();
        return b;
    };
    // Made bottom first; a left column beside a content area; a field beside a box that
    // starts a little higher (its label).
    button("bottom", {300, 500, 100, 36});
    auto *column = new QWidget(&w);
    column->setGeometry(0, 0, 80, 480);
    column->show();
    auto *content = new QWidget(&w);
    content->setGeometry(100, 0, 700, 480);
    content->show();
    auto *field = new QLineEdit(content);
    field->setObjectName(u"field"_s);
    field->setGeometry(220, 28, 200, 40);
    field->show();
    auto *box = tappable(new PriorityButton(u"box"_s, PriorityButtonSize::small,
                                            PriorityButtonStyle::primary, content));
    box->setObjectName(u"box"_s);
    box->setGeometry(0, 0, 200, 68);
    box->show();
    for (const char *name : {"second", "first"}) {
        auto *b = tappable(new PriorityButton(QString::fromLatin1(name), PriorityButtonSize::small,
                                              PriorityButtonStyle::primary, column));
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(0, std::string_view(name) == "first" ? 100 : 200, 48, 48);
        b->show();
    }

    QStringList order;
    for (QWidget *stop : readingOrder(&w))
        order << stop->objectName();
    EXPECT_EQ(order, (QStringList{u"first"_s, u"second"_s, u"box"_s, u"field"_s, u"bottom"_s}));

    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        walked << (focused() ? focused()->objectName() : QString());
    }
    EXPECT_EQ(walked,
              (QStringList{u"first"_s, u"second"_s, u"box"_s, u"field"_s, u"bottom"_s, u"first"_s}))
        << "from nothing to the first stop, round at the end";
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused()->objectName(), u"bottom"_s);
}

TEST(FocusTrap, KeepsTabInsideTakesEscAnywhereAndHandsTheFocusBack)
{
    Window w;
    auto *page = tappable(
        new PriorityButton(u"page"_s, PriorityButtonSize::small, PriorityButtonStyle::primary, &w));
    page->setGeometry(10, 10, 100, 36);
    page->show();
    page->setFocus();
    auto *layer = new QWidget(&w);
    layer->setGeometry(200, 100, 400, 300);
    std::vector<KitControl *> inside;
    for (int i = 0; i < 2; ++i) {
        inside.push_back(tappable(new PriorityButton(u"in"_s, PriorityButtonSize::small,
                                                     PriorityButtonStyle::primary, layer)));
        inside.back()->setGeometry(20, 20 + 60 * i, 100, 36);
    }
    layer->show();
    layer->raise();
    int escapes = 0;
    FocusTrap *trap = FocusTrap::install(layer, {[&] { ++escapes; }});
    trap->enter();
    EXPECT_EQ(focused(), inside[0]);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), inside[1]);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), inside[0]) << "Tab goes round the layer, never to the page below";

    page->setFocus(); // the focus wandered below the layer
    press(Qt::Key_Escape);
    EXPECT_EQ(escapes, 1) << "Esc is the layer's wherever the focus is";

    trap->enter();
    trap->release();
    EXPECT_EQ(focused(), page) << "released, the focus is back where it was";
    EXPECT_EQ(FocusTrap::topmostIn(&w), nullptr);
}

TEST(DropdownKeys, ArrowsOpenAndWalkTheListEnterChoosesEscCloses)
{
    Window w;
    std::vector<DropdownItem> items;
    for (int i = 1; i <= 8; ++i)
        items.push_back({i, u"+%1"_s.arg(i), {}});
    auto *dropdown = new AppDropdown(items, 2, {.label = u"Phone number"_s}, &w);
    std::vector<QVariant> chosen;
    dropdown->setOnChanged([&](const QVariant &v) { chosen.push_back(v); });
    dropdown->setGeometry(16, 16, 300, dropdown->sizeHint().height());
    dropdown->show();
    dropdown->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Down);
    ASSERT_TRUE(dropdown->isOpen());
    dropdown->list()->finishAnimations();
    auto *row = qobject_cast<CheckmarkItem *>(focused());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label(), u"+2"_s) << "the chosen row takes the focus";
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    row = qobject_cast<CheckmarkItem *>(focused());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label(), u"+4"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], QVariant(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropdown->list(); }, 2000));
    EXPECT_EQ(focused(), dropdown) << "closing hands the focus back to the box";

    press(Qt::Key_Space);
    ASSERT_TRUE(dropdown->isOpen());
    dropdown->list()->finishAnimations();
    press(Qt::Key_Escape);
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(chosen.size(), 1u) << "Esc chooses nothing";
    EXPECT_EQ(focused(), dropdown);
}

TEST(PopupMenuKeys, EnterOpensTheMenuIntoItsEntriesAndEscClosesIt)
{
    Window w;
    std::vector<QVariant> chosen;
    auto *menu = new PopupMenuPanel(
        [](bool) {
            auto *anchor = new QWidget;
            anchor->setFixedSize(40, 40);
            return anchor;
        },
        {MenuActionItem{u"a"_s, u"Update"_s}, MenuActionItem{u"b"_s, u"Delete"_s}},
        [&](const QVariant &v) { chosen.push_back(v); }, {}, &w);
    menu->setGeometry(100, 100, 40, 40);
    menu->show();
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), menu) << "the menu button is a Tab stop";
    press(Qt::Key_Return);
    ASSERT_TRUE(menu->isOpen());
    menu->menu()->finishAnimations();
    ASSERT_NE(focused(), menu);
    EXPECT_TRUE(menu->menu()->isAncestorOf(focused()));
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isOpen(); }, 2000));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(focused(), menu);
}

TEST(FormKeys, EnterPressesTheDefaultButtonOnlyWhenItCanBePressed)
{
    Window w;
    auto *field = new QLineEdit(&w);
    field->setGeometry(10, 10, 200, 30);
    field->show();
    auto *button = new PriorityButton(u"Confirm"_s, PriorityButtonSize::large,
                                      PriorityButtonStyle::primary, &w);
    button->setGeometry(10, 60, 200, 52);
    button->show();
    setDefaultButton(&w, button);
    int presses = 0;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(presses, 0) << "a disabled default button stays unpressed";
    button->setOnTap([&] { ++presses; });
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(presses, 2);
}

TEST(FormKeys, TheFirstFieldHasTheFocusEachTimeItsScreenIsShown)
{
    Window w;
    auto *stack = new QStackedWidget(&w);
    stack->setGeometry(w.rect());
    auto *first = new QWidget;
    auto *elsewhere = new QLineEdit(first);
    auto *step = new QWidget;
    auto *field = new QLineEdit(step);
    focusWhenShown(field);
    stack->addWidget(first);
    stack->addWidget(step);
    stack->show();
    elsewhere->setFocus();
    stack->setCurrentWidget(step);
    EXPECT_TRUE(field->hasFocus());
    stack->setCurrentWidget(first);
    elsewhere->setFocus();
    stack->setCurrentWidget(step);
    EXPECT_TRUE(field->hasFocus()) << "coming back to the step focuses its field again";
}
