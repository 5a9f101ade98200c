/*
 * Checks widgets that move over time: a list whose items grow in and shrink away, a section that
 * opens and closes, and a scroll area that follows a selection. Each test makes a ManualClock
 * first and steps it by hand, so that states half-way through an animation can be examined without
 * waiting. Where a check rests on a finished removal or a layout, ManualClock::settle comes before
 * it.
 */
#include "support/manual_clock.h"
#include "ui_kit/layout/animated_keyed_list.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/layout/scroll_into_view.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::ui {
namespace {

using testing::ManualClock;
using Item = AnimatedKeyedList::Item;

QStringList idsOf(const QList<Item> &items)
{
    QStringList ids;
    for (const Item &item : items)
        ids << item.id;
    return ids;
}

TEST(AnimatedKeyedList, ItemsGrowInShrinkAwayAndFollowOnlyAChangeOfLength)
{
    ManualClock clock;
    QStringList painted;
    AnimatedKeyedList list({{u"a"_s, {0, 0}}, {u"b"_s, {0, 40}}}, {100, 30},
                           [&](QPainter &, const Item &item) { painted << item.id; });
    list.resize(100, 200);
    EXPECT_EQ(list.scaleOf(u"a"_s), 1) << "the first items stand at full size";
    list.grab();
    EXPECT_EQ(painted, (QStringList{u"a"_s, u"b"_s}));

    // b gives way to c but the length stays 2, so the new ids do not reach the display.
    list.setItems({{u"a"_s, {0, 0}}, {u"c"_s, {0, 40}}});
    EXPECT_EQ(idsOf(list.displayedItems()), (QStringList{u"a"_s, u"b"_s}))
        << "the same length: nothing moves";

    // The length goes from 2 to 3 and the change is taken up: compared with the displayed a and b,
    // b has to leave while c and d come in. b keeps its place until it has shrunk away.
    list.setItems({{u"a"_s, {0, 0}}, {u"c"_s, {0, 40}}, {u"d"_s, {0, 80}}});
    EXPECT_EQ(idsOf(list.displayedItems()), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(list.scaleOf(u"c"_s), 0);
    EXPECT_EQ(list.scaleOf(u"b"_s), 1);
    // 80 ms falls inside the animation and 180 ms past its end, so these steps hold for a duration
    // between the two.
    clock.advance(80ms);
    EXPECT_GT(list.scaleOf(u"c"_s), 0);
    EXPECT_LT(list.scaleOf(u"c"_s), 1);
    EXPECT_LT(list.scaleOf(u"b"_s), 1) << "b shrinks while c grows";
    clock.advance(100ms);
    ManualClock::settle();
    EXPECT_EQ(idsOf(list.displayedItems()), (QStringList{u"a"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(list.scaleOf(u"c"_s), 1);
}

TEST(AnimatedKeyedList, TwoLeavingAtOnceAndOneComingBack)
{
    ManualClock clock;
    AnimatedKeyedList list({{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}}, {10, 10},
                           [](QPainter &, const Item &) {});
    list.setItems({{u"a"_s, {}}});
    clock.advance(50ms);
    // The length goes from 1 to 2, which makes the change count. b is still displayed, so it turns
    // round instead of entering a second time.
    list.setItems({{u"a"_s, {}}, {u"b"_s, {}}}); // b back before it has gone
    clock.advance(200ms);
    ManualClock::settle();
    EXPECT_EQ(idsOf(list.displayedItems()), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(list.scaleOf(u"b"_s), 1);

    // Gone with the list while items are leaving: nothing runs after it.
    auto *dropped = new AnimatedKeyedList({{u"x"_s, {}}, {u"y"_s, {}}}, {10, 10},
                                          [](QPainter &, const Item &) {});
    dropped->setItems({});
    clock.advance(50ms);
    delete dropped;
    // Passes the time at which the items would have gone. No expectation follows: a callback into
    // the deleted list could show up as a crash.
    clock.advance(200ms);
}

TEST(AnimatedKeyedList, ItemsThatStayTakeTheirNewOffsetsWhenTheLengthChanges)
{
    ManualClock clock;
    AnimatedKeyedList list({{u"a"_s, {0, 0}}, {u"b"_s, {0, 40}}}, {100, 30},
                           [](QPainter &, const Item &) {});
    list.setItems({{u"b"_s, {0, 40}}, {u"a"_s, {0, 0}}});
    EXPECT_EQ(list.displayedItems()[1].offset, QPoint(0, 40)) << "the same length moves nothing";
    // a and b keep their order and take the new offsets at once, a from 0 to 40 and b from 40 to
    // 80; c stands first in the argument but is displayed after them.
    list.setItems({{u"c"_s, {0, 0}}, {u"a"_s, {0, 40}}, {u"b"_s, {0, 80}}});
    EXPECT_EQ(list.displayedItems(),
              (QList<Item>{{u"a"_s, {0, 40}}, {u"b"_s, {0, 80}}, {u"c"_s, {0, 0}}}));
    // An id that is not displayed is passed over.
    list.moveItems({{u"b"_s, {0, 120}}, {u"gone"_s, {0, 5}}});
    EXPECT_EQ(list.displayedItems()[1].offset, QPoint(0, 120));
    EXPECT_EQ(list.displayedItems().size(), 3) << "moving adds nothing";
}

// The hosted widgets: each made when its item comes, as wide as the list and as high as it
// asks, live at rest, painted scaled while it grows or shrinks, deleted when it has gone.
TEST(AnimatedKeyedList, HostedWidgetsFollowTheListsWidthAndLiveOnlyAtRest)
{
    ManualClock clock;
    QStringList made;
    AnimatedKeyedList list({{u"a"_s, {0, 0}}}, [&](const Item &item) {
        made << item.id;
        auto *label = new QLabel(item.id);
        label->setFixedHeight(item.id == u"a"_s ? 30 : 50);
        return label;
    });
    list.resize(200, 300);
    list.show();
    // Guarded, because the list deletes this widget later and the test checks that it did.
    QPointer<QWidget> a = list.itemWidget(u"a"_s);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 30));
    EXPECT_TRUE(a->isVisible()) << "the first items stand at full size";

    // 58 leaves room for b's 50 px and a gap of 8.
    list.setItems({{u"b"_s, {0, 0}}, {u"a"_s, {0, 58}}});
    QWidget *b = list.itemWidget(u"b"_s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(made, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(a->geometry(), QRect(0, 58, 200, 30)) << "moved down under the new one";
    EXPECT_FALSE(b->isVisible());
    clock.advance(80ms);
    EXPECT_FALSE(b->isVisible()) << "painted while it grows";
    EXPECT_FALSE(list.grab().isNull());
    clock.advance(100ms);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->geometry(), QRect(0, 0, 200, 50));
    // The lowest edge counts: a starts at 58 and is 30 high.
    EXPECT_EQ(list.sizeHint().height(), 88);

    list.resize(120, 300);
    EXPECT_EQ(b->width(), 120);

    list.setItems({{u"b"_s, {0, 0}}});
    clock.advance(80ms);
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(a->isVisible()) << "painted while it shrinks";
    clock.advance(100ms);
    ManualClock::settle();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(idsOf(list.displayedItems()), QStringList{u"b"_s});
}

TEST(ExpandableSection, OpensAndClosesFromItsHeaderAndItsOwner)
{
    ManualClock clock;
    auto *header = new QLabel(u"Moderators"_s);
    auto *content = new QLabel(u"Ann\nBob\nCarol"_s);
    ExpandableSection open(header, content, true);
    open.show();
    EXPECT_EQ(open.openness(), 1) << "made open, shown without an animation";
    EXPECT_TRUE(content->isVisible());
    const int fullHeight = content->height();

    QList<bool> changes;
    QObject::connect(&open, &ExpandableSection::expandedChanged,
                     [&](bool expanded) { changes << expanded; });
    // The header is a plain label without clicks of its own, so the section has to pick them up.
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(open.isExpanded());
    clock.advance(150ms);
    EXPECT_GT(open.openness(), 0);
    EXPECT_LT(open.openness(), 1);
    // The content is cut through its maximum height, compared with the height it had when open.
    EXPECT_LT(content->maximumHeight(), fullHeight);
    clock.advance(200ms);
    EXPECT_EQ(open.openness(), 0);
    EXPECT_FALSE(content->isVisible());

    open.setExpanded(true);
    clock.advance(100ms);
    open.setExpanded(false); // turned back half-way
    // Read right after the turn: above 0 means that closing did not jump to its end.
    const qreal turned = open.openness();
    EXPECT_GT(turned, 0);
    clock.advance(50ms);
    EXPECT_LT(open.openness(), turned) << "it goes back from where it stood";
    clock.advance(300ms);
    EXPECT_FALSE(content->isVisible());
    // Closed already, so no signal goes out: the list holds the click, the opening and the turn
    // back.
    open.setExpanded(false);
    EXPECT_EQ(changes, (QList{false, true, false}));

    ExpandableSection closed(new QLabel(u"Waiting"_s), new QLabel(u"Dan"_s), false);
    closed.show();
    EXPECT_EQ(closed.openness(), 0);
    EXPECT_FALSE(closed.findChildren<QLabel *>().back()->isVisible());
}

TEST(ScrollIntoViewOnChange, ScrollsToANewSelectionOnlyWhenItChanges)
{
    ManualClock clock;
    QScrollArea area;
    area.resize(200, 100);
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    QList<QLabel *> rows;
    // 20 rows of 30 px make 600 px before spacing in an area 100 px high, so there is room to
    // scroll.
    for (int i = 0; i < 20; ++i) {
        rows << new QLabel(u"Row %1"_s.arg(i));
        rows.back()->setFixedHeight(30);
        column->addWidget(rows.back());
    }
    area.setWidget(contents);
    area.setWidgetResizable(true);
    area.show();
    ManualClock::settle();
    ScrollIntoViewOnChange follow(area);
    QScrollBar *bar = area.verticalScrollBar();

    follow.update(10, rows[10]);
    ManualClock::settle();
    clock.advance(100ms);
    // The row's y inside the contents is the scroll value that puts the row at the top edge.
    const int target = rows[10]->mapTo(contents, QPoint()).y();
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), target);
    clock.advance(150ms);
    EXPECT_EQ(bar->value(), target) << "aligned to the start";

    bar->setValue(0); // the user scrolls away
    follow.update(10, rows[10]);
    ManualClock::settle();
    clock.advance(250ms);
    EXPECT_EQ(bar->value(), 0) << "the same selection leaves the position alone";

    // The last row cannot reach the top, as less than a full view lies below it, so the bar stops
    // at its maximum.
    follow.update(19, rows[19]);
    ManualClock::settle();
    clock.advance(250ms);
    EXPECT_EQ(bar->value(), bar->maximum()) << "as far as it goes";
}

} // namespace
} // namespace kelvara::ui
