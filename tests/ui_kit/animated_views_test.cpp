#include "support/manual_clock.h"
#include "ui_kit/layout/expandable_section.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::ui {
namespace {

using testing::ManualClock;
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
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(open.isExpanded());
    clock.advance(150ms);
    EXPECT_GT(open.openness(), 0);
    EXPECT_LT(open.openness(), 1);
    EXPECT_LT(content->maximumHeight(), fullHeight);
    clock.advance(200ms);
    EXPECT_EQ(open.openness(), 0);
    EXPECT_FALSE(content->isVisible());

    open.setExpanded(true);
    clock.advance(100ms);
    open.setExpanded(false); // turned back half-way
    const qreal turned = open.openness();
    EXPECT_GT(turned, 0);
    clock.advance(50ms);
    EXPECT_LT(open.openness(), turned) << "it goes back from where it stood";
    clock.advance(300ms);
    EXPECT_FALSE(content->isVisible());
    open.setExpanded(false);
    EXPECT_EQ(changes, (QList{false, true, false}));

    ExpandableSection closed(new QLabel(u"Waiting"_s), new QLabel(u"Dan"_s), false);
    closed.show();
    EXPECT_EQ(closed.openness(), 0);
    EXPECT_FALSE(closed.findChildren<QLabel *>().back()->isVisible());
}

} // namespace
} // namespace kelvara::ui
