#include "ui_kit/painting/shapes.h"

#include <gtest/gtest.h>

using namespace kelvara::ui;

namespace {
struct BubbleCase {
    const char *name;
    QPointF anchor;
    HintSide side;
    QRectF frame;
    qreal arrowOffset;
};
} // namespace

TEST(HintBubble, PlacementAndArrowOffset)
{
    const QSizeF window(1280, 720);
    const QSizeF text(100, 20);
    const BubbleCase cases[] = {
        {"top, centred", {500, 300}, HintSide::top, {454, 236, 132, 60}, 66},
        {"top, clamped at the left edge", {0, 300}, HintSide::top, {8, 236, 132, 60}, 12},
        {"bottom", {500, 300}, HintSide::bottom, {454, 344, 132, 60}, 66},
        {"right", {500, 300}, HintSide::right, {544, 290, 132, 60}, 30},
        {"left near the top: offset clamped to 16",
         {500, 0},
         HintSide::left,
         {364, 8, 132, 60},
         16},
        {"far right: clamped inside", {1270, 300}, HintSide::top, {1140, 236, 132, 60}, 124},
    };
    for (const auto &c : cases) {
        const auto layout = layoutHintBubble(c.anchor, {40, 40}, text, c.side, 4, window);
        EXPECT_EQ(layout.frame, c.frame) << c.name;
        EXPECT_DOUBLE_EQ(layout.arrowOffset, c.arrowOffset) << c.name;
    }
    // A window too small for the bubble keeps the 8 px lower bound.
    EXPECT_EQ(layoutHintBubble({0, 0}, {40, 40}, text, HintSide::top, 4, {50, 50}).frame.topLeft(),
              QPointF(8, 8));
}

TEST(HintBubble, ArrowTipAndCorners)
{
    const QSizeF size(132, 60);
    // top: the tip lies on the bottom edge under the offset.
    EXPECT_TRUE(bubblePath(HintSide::top, size, 66).contains(QPointF(66, 59.5)));
    EXPECT_FALSE(bubblePath(HintSide::top, size, 66).contains(QPointF(50, 59.5)));
    // right: body shifted by 8, tip on the left edge.
    EXPECT_EQ(bubbleBody(HintSide::right, size), QRectF(8, 0, 132, 60));
    EXPECT_TRUE(bubblePath(HintSide::right, size, 30).contains(QPointF(0.5, 30)));
    // Offset 12 gives the bottom-left corner radius 4: a point 5 px in is inside.
    const auto path = bubblePath(HintSide::top, size, 12);
    EXPECT_TRUE(path.contains(QPointF(2, 49)));
    EXPECT_FALSE(bubblePath(HintSide::top, size, 66).contains(QPointF(0.6, 51.4)));
}

TEST(Shapes, TailedBoxAndArrowTooltip)
{
    const auto tailed = tailedBoxPath({200, 64});
    EXPECT_TRUE(tailed.contains(QPointF(100, 71)));
    EXPECT_FALSE(tailed.contains(QPointF(91, 66)));
    EXPECT_EQ(tailed.boundingRect(), QRectF(0, 0, 200, 72));

    const auto tooltip = arrowTooltipPath(QRectF(0, 0, 100, 50));
    EXPECT_EQ(tooltip.boundingRect(), QRectF(0, 0, 100, 44));
    EXPECT_TRUE(tooltip.contains(QPointF(50, 43)));
    EXPECT_FALSE(tooltip.contains(QPointF(44.5, 40)));
    // A rectangle too low for a box still draws the arrow below its bottom line.
    const auto flat = arrowTooltipPath(QRectF(0, 0, 100, 10));
    EXPECT_TRUE(flat.contains(QPointF(50, -3)));
}
