/*
 * Works out the gallery in integer pixels without keeping any state. The stage width and layout
 * give the tiles per page, the tile count gives the columns, and these with the page size give the
 * aspect ratio from which the tile rectangles are cut. Paging runs beside this: firstPaging starts
 * at page one, and repage carries the current page over to new input.
 */
#include "features/meeting_screen/domain/stage_layout_rules.h"

#include <algorithm>

namespace kelvara::room {
namespace {

using core::RoomLayoutType;

// Rounds up: 9 tiles in 4 columns give (9 + 3) / 4 = 3 rows. Holds for a >= 0 and b > 0, which the
// callers ensure by clamping or checking first.
int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

// Counts whose last row is short enough that the tiles may grow to fill the height: sized
// for their own rows rather than for a square grid.
bool fillsByRows(int n)
{
    return n == 5 || n == 6 || (n >= 10 && n <= 12) || (n >= 17 && n <= 20) ||
           (n >= 25 && n <= 30) || (n >= 35 && n <= 42);
}

} // namespace

int stageWidthClass(int stageWidth)
{
    if (stageWidth < 500)
        return 0;
    if (stageWidth < 900)
        return 1;
    if (stageWidth < 1400)
        return 2;
    return 3;
}

// Each branch returns more than zero, so repage can divide by the result.
int tilesPerPage(int stageWidth, RoomLayoutType layout)
{
    const bool extended = layout == RoomLayoutType::galleryExtended;
    switch (stageWidthClass(stageWidth)) {
    case 0:
        return 3;
    case 1:
        return extended ? 16 : 9;
    case 2:
        return extended ? 20 : 16;
    default:
        return extended ? 42 : 20;
    }
}

int gridColumnCount(int n, int stageWidth, RoomLayoutType layout)
{
    const bool extended = layout == RoomLayoutType::galleryExtended;
    if (stageWidth < 500)
        return 1;
    // The width checks come before the plain count table. This one takes 16 tiles or more below
    // 900, which leaves the next check widths from 900 to 1399.
    if (stageWidth < 900 && n >= 16)
        return extended ? 4 : 3;
    if (stageWidth < 1400 && n >= 20)
        return extended ? 5 : 4;
    if (n <= 1)
        return 1;
    if (n <= 4)
        return 2;
    if (n <= 9)
        return 3;
    if (n <= 16)
        return 4;
    if (n <= 25)
        return 5;
    if (n <= 36)
        return 6;
    return 7;
}

// Two tiles in two columns on a 1000 x 600 page, with a stage as wide, are sized for two rows: 488
// / 288, about 1.69, and not 488 / 584.
double tileAspectRatio(int n, int columns, int w, int h, int stageWidth)
{
    const int c = std::max(1, columns);
    const int rows = ceilDiv(std::max(1, n), c);
    // A count that does not fill by rows is sized as a square grid, as tall as it is wide.
    const int sizedRows = stageWidth < 500 || fillsByRows(n) ? rows : std::max(rows, c);
    const double width = double(w - 2 * kGridPadding - (c - 1) * kGridGap) / c;
    const double height = double(h - 2 * kGridPadding - (sizedRows - 1) * kGridGap) / sizedRows;
    // The floor of 1 keeps the ratio positive and finite when padding and gaps use up the page.
    return std::max(width, 1.0) / std::max(height, 1.0);
}

QList<QRect> gridTileRects(int count, int columns, double ratio, int pageWidth)
{
    const int c = std::max(1, columns);
    // Whole pixels: the division drops a remainder of up to c - 1 pixels, which stays free at the
    // right edge.
    const int width = std::max(1, (pageWidth - 2 * kGridPadding - (c - 1) * kGridGap) / c);
    const int height = std::max(1, int(width / ratio));
    QList<QRect> rects;
    rects.reserve(count);
    for (int i = 0; i < count; ++i)
        rects.append(QRect(kGridPadding + (i % c) * (width + kGridGap),
                           kGridPadding + (i / c) * (height + kGridGap), width, height));
    return rects;
}

int gridPageCount(int trackCount, int perPage)
{
    return perPage > 0 ? ceilDiv(std::max(0, trackCount), perPage) : 0;
}

GridPaging firstPaging(const GridInput &input)
{
    const int perPage = tilesPerPage(input.stageWidth, input.layout);
    return {perPage, gridPageCount(input.trackCount, perPage), 1};
}

GridPaging repage(const GridPaging &paging, const GridInput &before, const GridInput &now)
{
    const bool sameLayout = before.layout == now.layout;
    const bool sameWidth = stageWidthClass(before.stageWidth) == stageWidthClass(now.stageWidth);
    // A resize within one width class ends here, so the page doesn't move while the window is
    // dragged.
    if (before.trackCount == now.trackCount && sameLayout && sameWidth)
        return paging;
    GridPaging next = firstPaging(now);
    next.currentPage = paging.currentPage;
    // Goes through the index of the page's first tile: page 3 of 9 tiles starts at 18, and with 16
    // per page 18 / 16 + 1 = 2, the page holding 16 to 31. `paging` has to belong to `before`.
    if (!sameLayout || !sameWidth)
        next.currentPage = (paging.currentPage - 1) * paging.tilesPerPage / next.tilesPerPage + 1;
    // Without tracks pageCount is 0; the inner max keeps the clamp's bounds in order and the page
    // at 1.
    next.currentPage = std::clamp(next.currentPage, 1, std::max(1, next.pageCount));
    return next;
}

} // namespace kelvara::room
