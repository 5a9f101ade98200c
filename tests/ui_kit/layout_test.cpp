#include "ui_kit/layout/popup_placement.h"
#include "ui_kit/layout/stacked_cards_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvara::ui;

TEST(StackedCards, CollapsedExpandedAndHidden)
{
    const std::vector<QSizeF> three{{300, 80}, {400, 90}, {411, 100}};
    const auto collapsed = layoutStackedCards(three, 411, {0, 0, 16, 5});
    EXPECT_EQ(collapsed.size, QSizeF(411, 132));
    EXPECT_EQ(collapsed.offsets, (std::vector<QPointF>{{55.5, 32}, {5.5, 16}, {0, 0}}));
    const auto expanded = layoutStackedCards(three, 411, {1, 0, 16, 5});
    EXPECT_EQ(expanded.size.height(), 270);
    EXPECT_EQ(expanded.offsets[0].y(), 190);
    EXPECT_EQ(expanded.offsets[1].y(), 100);

    const std::vector<QSizeF> seven(7, QSizeF(411, 50));
    const auto pile = layoutStackedCards(seven, 411, {0, 0, 16, 5});
    EXPECT_FALSE(pile.visible[0]);
    EXPECT_FALSE(pile.visible[1]);
    EXPECT_EQ(pile.offsets[0], QPointF(-1000, -1000));
    EXPECT_EQ(pile.sizes[1], QSizeF());
    EXPECT_EQ(pile.size.height(), 50 + 64);
    const auto half = layoutStackedCards(seven, 411, {0.5, 0, 16, 5});
    EXPECT_TRUE(half.visible[0]);
    EXPECT_EQ(half.offsets[0].y(), (96 + 300) / 2.0); // collapsed 96 blended with column 300
    // Six to five: the oldest is visible again.
    EXPECT_TRUE(layoutStackedCards({5, QSizeF(10, 10)}, 10, {0, 0, 16, 5}).visible[0]);
    EXPECT_EQ(layoutStackedCards({}, 411, {}, {0, 0}).size, QSizeF(0, 0));
}

TEST(ModalFrame, SideMargins)
{
    struct Case {
        ModalSize size;
        qreal window, content, margin;
    } cases[] = {
        {ModalSize::large, 1400, 1080, 108},
        {ModalSize::large, 1200, 1080, 107.2},
        {ModalSize::large, 700, 1080, 60},
        {ModalSize::medium, 1400, 547, 60},
        {ModalSize::small, 700, 1080, 60},
        {ModalSize::large, 1400, std::numeric_limits<qreal>::quiet_NaN(), 108},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(modalSideMargin(c.size, c.window, c.content), c.margin, 1e-9) << c.window;
}

TEST(DropdownList, Placement)
{
    // Enough room below: at most six rows, the list under the box.
    const auto roomy = placeDropdownList(8, 100, 64, 1000, 12);
    EXPECT_EQ(roomy.visibleRows, 6);
    EXPECT_EQ(roomy.listHeight, 317);
    EXPECT_EQ(roomy.top, 52 + 12);
    EXPECT_EQ(roomy.maxHeight, 317 + 24);
    // Six items, box at 400 ending 100 px above the window's bottom: moved up by 217.
    const auto tight = placeDropdownList(6, 400, 64, 564, 12);
    EXPECT_EQ(tight.top, -181);
    EXPECT_EQ(tight.maxHeight, 333);
    // No room above either: pushed down instead.
    const auto low = placeDropdownList(6, 20, 64, 200, 12);
    EXPECT_GT(low.top, 36);
}

TEST(AnchoredMenu, PlacementBySide)
{
    const QSizeF window(1280, 720);
    const auto corner = placeMenu({1200, 680, 40, 40}, 240, 3, window, 0, false);
    EXPECT_FALSE(corner.alignLeft);
    EXPECT_FALSE(corner.below);
    EXPECT_EQ(corner.growFrom, Qt::BottomRightCorner);
    EXPECT_EQ(corner.topLeft, QPointF(1240 - 240, 680 - 12 - expectedMenuHeight(3)));
    const auto open = placeMenu({100, 100, 40, 40}, 240, 10, window, 20, false);
    EXPECT_EQ(expectedMenuHeight(10), 317);
    EXPECT_EQ(open.topLeft, QPointF(80, 152));
    EXPECT_EQ(open.growFrom, Qt::TopLeftCorner);
    const auto above = placeMenu({100, 500, 40, 40}, 240, 3, window, 0, true);
    EXPECT_FALSE(above.below);
    const auto noRoomAbove = placeMenu({100, 20, 40, 40}, 240, 3, window, 0, true);
    EXPECT_TRUE(noRoomAbove.below);
}

TEST(AnchoredDialog, GrowsFromAnchorToCentre)
{
    const QSizeF overlay(1000, 800), dialog(200, 100);
    EXPECT_EQ(anchoredDialogPosition({50, 60}, 0, overlay, overlay, dialog, 0), QPointF(-50, 10));
    EXPECT_EQ(anchoredDialogPosition({50, 60}, 1, overlay, overlay, dialog, -80),
              QPointF(400, 270));
    EXPECT_EQ(anchoredDialogPosition({50, 60}, 0.5, overlay, overlay, dialog, 0),
              QPointF(175, 180));
    // The anchor is scaled by the width ratio in both axes.
    EXPECT_EQ(anchoredDialogPosition({100, 100}, 0, {1000, 800}, {500, 400}, dialog, 0),
              QPointF(-50, 0));
}
