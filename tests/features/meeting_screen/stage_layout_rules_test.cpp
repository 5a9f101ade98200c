#include "features/meeting_screen/domain/stage_layout_rules.h"

#include <gtest/gtest.h>

namespace kelvara::room {
namespace {

using core::RoomLayoutType;

TEST(StageLayoutRules, EveryTileStaysInsideItsPage)
{
    for (const int stage : {450, 700, 1200, 1500})
        for (const auto layout : {RoomLayoutType::gallery, RoomLayoutType::galleryExtended})
            for (const QSize page : {QSize(stage - 48, 300), QSize(stage - 48, 640),
                                     QSize(stage - 48, 1000), QSize(stage - 48, 120)})
                for (int n = 1; n <= 42; ++n) {
                    const int c = gridColumnCount(n, stage, layout);
                    const double ratio = tileAspectRatio(n, c, page.width(), page.height(), stage);
                    ASSERT_GT(ratio, 0);
                    const QRect inside = QRect(QPoint(), page).adjusted(8, 8, -8, -8);
                    // A page lower than its gaps holds no tile whole; its ratio stays sane.
                    if (inside.height() < (n + c - 1) / c * 9)
                        continue;
                    for (const QRect &tile : gridTileRects(n, c, ratio, page.width()))
                        ASSERT_TRUE(inside.contains(tile))
                            << "n " << n << " at " << stage << " in " << page.width() << "x"
                            << page.height() << ": " << tile.y() << "+" << tile.height();
                }
}

TEST(StageLayoutRules, PageSizesColumnsAndShapes)
{
    struct Case {
        int stage;
        RoomLayoutType layout;
        int tracks;
        int perPage, columns, pages;
    };
    const Case cases[] = {
        {1200, RoomLayoutType::gallery, 10, 16, 4, 1},
        {1200, RoomLayoutType::galleryExtended, 25, 20, 5, 2},
        {1500, RoomLayoutType::galleryExtended, 43, 42, 7, 2},
        {450, RoomLayoutType::gallery, 3, 3, 1, 1},
        {700, RoomLayoutType::galleryExtended, 16, 16, 4, 1},
        {700, RoomLayoutType::gallery, 9, 9, 3, 1},
        {1500, RoomLayoutType::gallery, 20, 20, 5, 1},
        {1200, RoomLayoutType::gallery, 0, 16, 1, 0},
    };
    for (const Case &c : cases) {
        const int perPage = tilesPerPage(c.stage, c.layout);
        const int pages = gridPageCount(c.tracks, perPage);
        // Several pages lay each out as a full one.
        const int shown = pages > 1 ? perPage : std::max(1, c.tracks);
        EXPECT_EQ(perPage, c.perPage) << c.stage << " " << c.tracks;
        EXPECT_EQ(gridColumnCount(shown, c.stage, c.layout), c.columns)
            << c.stage << " " << c.tracks;
        EXPECT_EQ(pages, c.pages) << c.stage << " " << c.tracks;
    }
    // Ten in four columns fill three rows; three at 450 share the height of one column.
    const double ten = tileAspectRatio(10, 4, 1000, 632, 1200);
    EXPECT_DOUBLE_EQ(ten, (1000 - 16 - 24) / 4.0 / ((632 - 16 - 16) / 3.0));
    EXPECT_DOUBLE_EQ(tileAspectRatio(3, 1, 400, 616, 450), (400 - 16) / ((616 - 16 - 16) / 3.0));
}

TEST(StageLayoutRules, ThePageShownAfterAChange)
{
    using L = RoomLayoutType;
    struct Case {
        GridInput before;
        int page;
        GridInput now;
        GridPaging expected;
    };
    const Case cases[] = {
        // The first tile of page 3 at 16 a page is on page 2 at 20.
        {{40, L::gallery, 1300}, 3, {40, L::gallery, 1450}, {20, 2, 2}},
        // Nothing that counts changed.
        {{40, L::gallery, 1300}, 3, {40, L::gallery, 1000}, {16, 3, 3}},
        // Thirty of 43 leave on the last page: the one page left.
        {{43, L::gallery, 1200}, 3, {13, L::gallery, 1200}, {16, 1, 1}},
        // A page count that drops while on page 1 stays there.
        {{43, L::gallery, 1200}, 1, {20, L::gallery, 1200}, {16, 2, 1}},
        // A page that stays is kept.
        {{43, L::gallery, 1200}, 2, {33, L::gallery, 1200}, {16, 3, 2}},
        {{25, L::galleryExtended, 1200}, 2, {25, L::gallery, 1200}, {16, 2, 2}},
        {{5, L::gallery, 1200}, 1, {0, L::gallery, 1200}, {16, 0, 1}},
    };
    for (const Case &c : cases) {
        GridPaging paging = firstPaging(c.before);
        paging.currentPage = c.page;
        const GridPaging got = repage(paging, c.before, c.now);
        EXPECT_EQ(got, c.expected)
            << c.before.trackCount << "->" << c.now.trackCount << " at " << c.now.stageWidth << ": "
            << got.tilesPerPage << "/" << got.pageCount << "/" << got.currentPage;
    }
}

} // namespace
} // namespace kelvara::room
