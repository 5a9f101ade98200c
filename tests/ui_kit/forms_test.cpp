/*
 * Drives the kit's form, row, tab and text widgets from outside with simulated mouse and key
 * events, then reads back their text, geometry and colours. Expected colours are looked up from
 * the theme installed on the window, so the checks are about which colour role a state picks and
 * not about its exact value. Window puts its children in no layout, so most tests set positions
 * and sizes themselves before they click or measure. Where a result arrives through the event loop
 * or an animation, the test waits, processes events or moves a manual clock before it looks.
 */
#include "widget_probe.h"

#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/text/formatting_highlighter.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {
struct Window : QWidget {
    Window()
    {
        // The theme goes on in the constructor, so it is in place before a test creates the first
        // child that looks colours up.
        ThemeScope::install(this, ThemeExtensions::light());
        resize(600, 400);
    }
};
} // namespace

TEST(AppTextField, OutlinesAndMessagesPerState)
{
    Window w;
    const auto &c = appUiColorsOf(&w);
    auto *field = new AppTextField(
        {.label = u"Name"_s, .errorText = u"Must be filled"_s, .helperText = u"Help"_s}, &w);
    field->setGeometry(0, 0, 400, field->sizeHint().height());
    auto *plain = new AppTextField({.hint = u"Hint"_s}, &w);
    plain->setGeometry(0, 150, 400, plain->sizeHint().height());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(field->messageText(), u"Must be filled"_s);
    EXPECT_EQ(field->outline(), std::make_pair(c.outlineError, 1));
    // Clearing the error uncovers the helper text, which was set from the start but gave way to
    // the error.
    field->setErrorText(std::nullopt);
    EXPECT_EQ(field->messageText(), u"Help"_s);
    // Hover outlines, focus outlines, and a disabled field never does.
    EXPECT_EQ(plain->outline().second, 0);
    QTest::mouseMove(plain, plain->boxRect().center());
    // The hover reaches the field through the event loop, so the outline is polled for up to two
    // seconds and not read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return plain->outline() == std::make_pair(c.outlineStrong, 1); }, 2000));
    plain->input()->setFocus();
    EXPECT_EQ(plain->outline(), std::make_pair(c.outlineStrong, 1));
    // The pointer is still over the box and the input was just focused, so disabling has to win
    // over two reasons to draw an outline.
    plain->setEnabledField(false);
    EXPECT_EQ(plain->outline().second, 0);
    EXPECT_EQ(plain->fillColor(), c.disabledFill);
    EXPECT_EQ(plain->input()->palette().color(QPalette::PlaceholderText), c.textDisabled);
}

TEST(AppTextField, MaxLengthCounterAndReadOnlyPicker)
{
    Window w;
    auto *counted = new AppTextField({.maxLength = 5, .showCounter = true}, &w);
    w.show();
    // Eight keys are typed against a limit of five: "fgh" is dropped and the counter stops at 5/5.
    QTest::keyClicks(counted->input(), u"abcdefgh"_s);
    EXPECT_EQ(counted->text(), u"abcde"_s);
    EXPECT_EQ(counted->counterText(), u"5/5"_s);
    // Asking for several lines makes the field multi-line, and the length limit has to hold there
    // too.
    auto *multi = new AppTextField({.minLines = 3, .maxLines = 5, .maxLength = 4}, &w);
    EXPECT_TRUE(multi->multiLine());
    QTest::keyClicks(multi->input(), u"abcdef"_s);
    EXPECT_EQ(multi->text(), u"abcd"_s);

    int taps = 0;
    auto *picker = new AppTextField({.readOnly = true}, &w);
    picker->setOnTap([&] { ++taps; });
    picker->setGeometry(0, 200, 300, picker->sizeHint().height());
    // A child made after its parent was shown stays hidden until it is shown itself, and the hover
    // and click below need a visible widget.
    picker->show();
    QTest::mouseMove(picker, picker->boxRect().center());
    // Without this the missing outline would prove nothing, since a field that is not hovered has
    // none either.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->underMouse(); }, 2000));
    EXPECT_EQ(picker->outline().second, 0); // read-only hovered: no outline
    // The click goes to the inner input and not to the picker, yet it must run the picker's tap
    // callback exactly once. The key typed after it must leave the text empty.
    QTest::mouseClick(picker->input(), Qt::LeftButton);
    QTest::keyClicks(picker->input(), u"x"_s);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(picker->text(), QString());
}

TEST(KitTextField, ColoursByDisabledErrorNormal)
{
    Window w;
    const auto &c = appColorsOf(&w);
    KitTextField normal({.label = u"Last Name"_s, .note = u"Note"_s}, &w);
    KitTextField error({.label = u"Last Name"_s, .note = u"Note"_s, .error = u"Wrong"_s}, &w);
    // Carries an error as well, to show that disabled takes precedence: the text gets the disabled
    // colour and not the red one.
    KitTextField disabled({.error = u"Wrong"_s, .disabled = true}, &w);
    EXPECT_EQ(normal.textColor(), c.textPrimary);
    EXPECT_EQ(error.textColor(), c.errorRed);
    EXPECT_EQ(error.messageText(), u"Wrong"_s);
    EXPECT_EQ(disabled.textColor(), c.textDisabled);
    EXPECT_FALSE(disabled.input()->isEnabled());
}

TEST(Rows, CheckmarkSwitchRowAndMenuItem)
{
    Window w;
    auto *item = new CheckmarkItem(QString(200, u'x'), true, 56, &w);
    item->resize(240, 56);
    // Two hundred letters cannot fit in 240 pixels, so the label has to be cut and end in an
    // ellipsis.
    EXPECT_TRUE(item->shownLabel().endsWith(u"\u2026"_s));
    EXPECT_FALSE(item->checkRect().isEmpty());
    CheckmarkItem plain(u"Short"_s, false, 56, &w);
    EXPECT_TRUE(plain.checkRect().isEmpty());

    // The change callback is left empty, which locks the row: the title takes the tertiary colour
    // and the switch cannot be tapped, although its value is on.
    auto *locked = makeSwitchRow(u"Newsletter"_s, {}, true, {}, {}, &w);
    auto *title = locked->findChild<KitLabel *>(u"title"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour(), appColorsOf(&w).textTertiary);
    auto *toggle = locked->findChild<StandardSwitch *>(u"switch"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->tappable());
    locked->setGeometry(0, 0, 300, locked->heightForWidth(300));
    locked->show();
    EXPECT_GE(locked->height(), 24);
    EXPECT_LE(locked->height(), 28); // one line without a subtitle

    // A long title wraps inside its five sixths and never pushes the switch out.
    std::vector<bool> reported;
    // Each word is 20 letters without a break, so the title can wrap only at its two spaces.
    auto *row = makeSwitchRow(
        QString(20, u'w') + u" "_s + QString(20, u'w') + u" "_s + QString(20, u'w'),
        u"Once a month"_s, false, [&](bool v) { reported.push_back(v); }, {}, &w);
    row->setGeometry(0, 40, 300, row->heightForWidth(300));
    row->show();
    // Lets pending layout work run before the children's geometry is read.
    QCoreApplication::processEvents();
    auto *longTitle = row->findChild<KitLabel *>(u"title"_s);
    auto *flip = row->findChild<StandardSwitch *>(u"switch"_s);
    // Five sixths of 300 is 250.
    EXPECT_LE(longTitle->geometry().right(), 250);
    EXPECT_GT(longTitle->height(), 30);
    // QRect::right() is left + width - 1, so 299 is the last column inside a row 300 wide.
    EXPECT_LE(flip->geometry().right(), 299);
    EXPECT_EQ(flip->height(), 24);
    QTest::mouseClick(flip, Qt::LeftButton);
    // The switch reports the value it asks for, true. This callback merely records it, so the
    // switch itself stays off.
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_FALSE(flip->value()); // the caller sets the new value

    SettingsMenuItem menu(u"General"_s, u"assets/new_icons/size24/ic_gear.svg"_s, false, &w);
    EXPECT_EQ(menu.labelColour(), appUiColorsOf(&w).textSecondary);
    menu.setSelected(true);
    EXPECT_EQ(menu.iconColour(), appUiColorsOf(&w).textPrimary);
}

TEST(KitLabel, BreaksItsLinesAtNewlines)
{
    Window window;
    auto *label = new KitLabel(
        u"One.\n\nTwo."_s, [](const QWidget *w) { return appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return appUiColorsOf(w).textPrimary; }, &window);
    // Two paragraphs and the empty line between them, however wide.
    EXPECT_EQ(label->heightForWidth(500), 3 * 20);
    EXPECT_EQ(label->sizeHint().height(), 3 * 20);
}

// A count that changes every frame lays its page out again only when it needs another size.
TEST(KitLabel, AsksForALayoutOnlyWhenItsTextNeedsAnotherSize)
{
    // Counts the layout requests that reach the watched window. Returning false passes each event
    // on, so the layout still runs and the heights checked later are up to date.
    struct LayoutRequests : QObject {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen += event->type() == QEvent::LayoutRequest;
            return false;
        }
    };
    Window window;
    auto *layout = new QVBoxLayout(&window);
    const auto style = [](const QWidget *w) { return appTextStylesOf(w).regular16; };
    const auto colour = [](const QWidget *w) { return appUiColorsOf(w).textPrimary; };
    auto *count = new KitLabel(u"1 answer"_s, style, colour);
    // Wide enough for "2 answers" on one line but not for "1234567 answers", so the same width
    // serves both the quiet and the wrapping case.
    count->setFixedWidth(79);
    auto *line = new KitLabel(u"Voted"_s, style, colour);
    layout->addWidget(count);
    // With an alignment set, the layout gives the label its hinted width instead of the full
    // column, so its width follows its text.
    layout->addWidget(line, 0, Qt::AlignLeft);
    layout->addStretch(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LayoutRequests requests;
    // Installed after the window is exposed, so the requests that came with building and showing
    // it are not counted.
    window.installEventFilter(&requests);

    count->setText(u"2 answers"_s);
    // Layout requests are posted events. They have to be delivered before a count of zero means
    // that none was made.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.seen, 0);
    EXPECT_EQ(count->height(), 20);

    // Wrapped onto a second line at its fixed width.
    count->setText(u"1234567 answers"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.seen, 1);
    EXPECT_EQ(count->height(), 40);

    // A label of its text's width grows with it.
    line->setText(u"Everybody voted"_s);
    QCoreApplication::processEvents();
    // The count is not reset between steps, so 2 means one more request than after the wrap.
    EXPECT_EQ(requests.seen, 2);
    EXPECT_EQ(line->width(), line->sizeHint().width());
}

TEST(SmallControls, ChipColoursBackButtonAndBadge)
{
    Window w;
    const auto &c = appUiColorsOf(&w);
    RemovableChip selected(u"A"_s, true, {}, &w);
    selected.setOnTap([] {});
    selected.setExtraStates({true, false, false, false, false});
    EXPECT_EQ(selected.fillColour(), c.fillSecondary);
    RemovableChip disabled(u"B"_s, false, {}, &w);
    EXPECT_EQ(disabled.fillColour(), c.fieldFill);
    // This chip is neither selected nor given a tap handler, and it takes the disabled label
    // colour.
    EXPECT_EQ(disabled.labelColour(), c.iconDisabled);

    int pressed = 0, popped = 0;
    auto *back = new AppBackButton([&] { ++pressed; }, [&] { ++popped; }, 20, &w);
    back->resize(back->sizeHint());
    // Has neither callback, yet still shows the hand cursor.
    auto *inert = new AppBackButton({}, {}, 20, &w);
    EXPECT_EQ(inert->cursor().shape(), Qt::PointingHandCursor);
    w.show();
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(popped, 1);

    LabelBadge badge(new QWidget, u"3"_s, false, &w);
    EXPECT_FALSE(badge.badgeVisible());
}

TEST(TabBars, WidthsIndicatorAndDots)
{
    Window w;
    auto *bar = new UnderlineTabBar({u"Entire Screen"_s, u"Window"_s}, 0, {}, &w);
    bar->setGeometry(0, 0, 300, bar->sizeHint().height());
    w.show();
    // Two tabs share 300 with a gap of 24 between them: (300 - 24) / 2 = 138.
    EXPECT_DOUBLE_EQ(bar->tabWidth(), 138);
    std::vector<int> taps;
    auto *tapped = new UnderlineTabBar(
        {u"A"_s, u"B"_s}, 0, [&](int i) { taps.push_back(i); }, &w);
    tapped->setGeometry(0, 100, 300, tapped->sizeHint().height());
    tapped->show();
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->tabRect(1).center());
    // Jumps the sliding indicator to its end, as its position is read right after the click.
    tapped->finishAnimations();
    EXPECT_EQ(taps, std::vector<int>{1});
    // The second tab starts after the first one and the gap: 138 + 24 = 162.
    EXPECT_DOUBLE_EQ(tapped->indicatorRect().left(), 162);
    EXPECT_EQ(tapped->labelColour(1), appUiColorsOf(&w).textPrimary);
    UnderlineTabBar narrow({u"A"_s, u"B"_s, u"C"_s}, 0, {}, &w);
    narrow.resize(30, 40);
    // Three tabs need two gaps, 48 in all, which is more than the 30 available. The width stops at
    // 0 instead of going negative.
    EXPECT_DOUBLE_EQ(narrow.tabWidth(), 0);

    // The old pill shrinks while the new one grows, both halfway at the middle.
    kelvara::testing::ManualClock clock;
    PageDotsIndicator dots(0, &w);
    dots.setCurrent(2);
    // Directly after setCurrent() no time has passed on the manual clock, so both dots still have
    // their old widths.
    EXPECT_DOUBLE_EQ(dots.dotWidth(0), 16);
    EXPECT_DOUBLE_EQ(dots.dotWidth(2), 8);
    // Integer division: kAnimMs has to be even, or the two halves would end one millisecond short
    // of the full animation.
    const auto half = std::chrono::milliseconds(PageDotsIndicator::kAnimMs / 2);
    clock.advance(half);
    EXPECT_DOUBLE_EQ(dots.dotWidth(0), 12);
    // The dot between the old and the new page keeps its small width while the change passes over
    // it.
    EXPECT_DOUBLE_EQ(dots.dotWidth(1), 8);
    EXPECT_DOUBLE_EQ(dots.dotWidth(2), 12);
    clock.advance(half);
    EXPECT_DOUBLE_EQ(dots.dotWidth(0), 8);
    EXPECT_DOUBLE_EQ(dots.dotWidth(2), 16);
}

TEST(RichText, LinkTapsHandTheWholeAddress)
{
    Window w;
    auto *text = makeLinkifiedText(u"see example.com/a?b=1 now"_s, {}, &w);
    std::vector<QString> opened;
    text->setOnLink([&](const QString &a) { opened.push_back(a); });
    text->setGeometry(0, 0, 500, text->heightForWidth(500));
    w.show();
    // Find a point on the link by scanning the first line.
    std::optional<QPoint> onLink;
    // Steps of 4 pixels are finer than the link is wide, and the loop stops at the first hit.
    for (int x = 0; x < 500 && !onLink; x += 4)
        if (text->linkAt({x, 10}))
            onLink = QPoint(x, 10);
    // GTEST_FAIL returns from the test, so the click below does not dereference an empty optional.
    if (!onLink)
        GTEST_FAIL() << "no link on the first line";
    QTest::mouseClick(text, Qt::LeftButton, {}, *onLink);
    // The address comes back as it was written, with its query and with no scheme added.
    EXPECT_EQ(opened, std::vector<QString>{u"example.com/a?b=1"_s});
    // One pixel in lies the word "see", which is not part of the link.
    EXPECT_FALSE(text->linkAt({1, 10}));
}

// The laid-out text is kept between size queries and paints: it follows new words and a theme.
TEST(RichText, TheKeptLayoutFollowsNewWordsAndANewTheme)
{
    Window w;
    auto *text = makeHighlightedText(u"Ann"_s, u"an"_s, 0, &w);
    // Measured before the words change, so that a layout already exists. If setRuns() left it in
    // place, the width below would not grow.
    const int shortWidth = text->sizeHint().width();
    text->setRuns(highlightRuns(u"Ann Smith-Johnson"_s, u"an"_s));
    EXPECT_GT(text->sizeHint().width(), shortWidth);
    EXPECT_GT(text->heightForWidth(60), text->heightForWidth(400)); // wraps when narrow
    text->setGeometry(0, 0, 400, text->heightForWidth(400));
    w.show();
    // Painted once under the light theme first, so the second image differs only if the kept
    // layout picks up the new colours.
    const QImage light = text->grab().toImage();
    ThemeScope::of(&w).setTheme(ThemeExtensions::dark(), false);
    EXPECT_NE(text->grab().toImage(), light);
}

TEST(FormattingHighlighter, StylesMarkedRunsAndKeepsTheText)
{
    QTextDocument doc;
    FormattingHighlighter highlighter(&doc);
    doc.setPlainText(u"say *hi* and `code`"_s);
    // Runs the highlighting at once, so the block's formats are current when they are read on the
    // next line.
    highlighter.rehighlight();
    const auto formats = doc.firstBlock().layout()->formats();
    ASSERT_EQ(formats.size(), 2);
    // "*hi*" starts after "say " at index 4 and is 4 long: the run covers its asterisks as well.
    EXPECT_EQ(formats[0].start, 4);
    EXPECT_EQ(formats[0].length, 4);
    EXPECT_EQ(formats[0].format.fontWeight(), 700);
    EXPECT_EQ(formats[1].format.fontFamilies().toStringList(), QStringList{u"monospace"_s});
    // The styles live in the block's layout and not in the document, so the markers are still in
    // the text.
    EXPECT_EQ(doc.toPlainText(), u"say *hi* and `code`"_s);
}

TEST(AppTextField, PrefixSuffixAndTrailingShrinkTheInput)
{
    Window w;
    auto *field = new AppTextField({.hint = u"Phone"_s}, &w);
    auto *prefix = new QWidget;
    prefix->setFixedSize(24, 24);
    field->setPrefix(prefix);
    auto *trailing = new QWidget;
    trailing->setFixedSize(40, 40);
    field->addTrailing(trailing);
    field->setGeometry(0, 0, 400, field->sizeHint().height());
    w.show();
    // The trailing widget sits outside the box, so the box gives up its 40 pixels and a gap of 8,
    // leaving 352.
    EXPECT_EQ(field->boxRect().width(), 400 - 40 - 8);
    EXPECT_EQ(prefix->x(), 16);
    // The prefix sits inside the box: 16 of padding, 24 of prefix and a gap of 8 put the input at
    // 48.
    EXPECT_EQ(field->input()->x(), 16 + 24 + 8);
    EXPECT_EQ(trailing->x(), 400 - 40);
}

TEST(TextFields, FormattersShapeWhatIsTypedAndReported)
{
    Window w;
    auto *line =
        new AppTextField({.formatters = {textFieldFormatterB(), maxLengthFormatter(6)}}, &w);
    auto *multi =
        new AppTextField({.minLines = 3, .maxLines = 5, .formatters = {textFieldFormatterB()}}, &w);
    auto *kit = new KitTextField({.formatters = {maxLengthFormatter(2)}}, &w);
    multi->move(0, 100);
    kit->move(0, 250);
    QStringList reported;
    // Connected before the first key, so the list holds what was reported after every keystroke
    // and not just the final text.
    QObject::connect(line, &AppTextField::textChanged, &w,
                     [&](const QString &t) { reported << t; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClicks(line->input(), u"  an  na lee"_s);
    // The leading spaces are dropped and the double one is reduced to one. "an na " then fills the
    // limit of 6, so "lee" is refused. The last space stays, as it may yet be followed by a word.
    EXPECT_EQ(line->text(), u"an na "_s);
    EXPECT_EQ(reported.last(), line->text());
    // The first key typed is a space, so a field that reported before formatting would have put a
    // lone space in the list.
    EXPECT_FALSE(reported.contains(u" "_s)); // nothing unformatted was ever reported
    QTest::keyClicks(multi->input(), u"a  b"_s);
    EXPECT_EQ(multi->text(), u"a b"_s);
    QTest::keyClicks(kit->input(), u"xyz"_s);
    EXPECT_EQ(kit->input()->text(), u"xy"_s);
}
