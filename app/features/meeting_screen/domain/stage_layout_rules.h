#pragma once

#include "core/settings/app_config_enums.h"

#include <QList>
#include <QRect>

// How the meeting's gallery fills the stage: tiles per page, columns, the tiles' shape and
// which page shows after the tracks, the layout or the stage width change. W is the stage's
// width; w and h are those of one page.
namespace kelvara::room {

inline constexpr int kGridPadding = 8; // around a page
inline constexpr int kGridGap = 8;     // between tiles

// 0 under 500, 1 under 900, 2 under 1400, else 3.
[[nodiscard]] int stageWidthClass(int stageWidth);
[[nodiscard]] int tilesPerPage(int stageWidth, core::RoomLayoutType layout);
[[nodiscard]] int gridColumnCount(int tileCount, int stageWidth, core::RoomLayoutType layout);
// Width over height of each of `tileCount` tiles in `columns`, such that all of them with the
// padding and gaps stay inside the w x h page; positive whatever the page's size.
[[nodiscard]] double tileAspectRatio(int tileCount, int columns, int pageWidth, int pageHeight,
                                     int stageWidth);

// Where `count` tiles of that shape sit on a page `pageWidth` wide, row by row from the top.
[[nodiscard]] QList<QRect> gridTileRects(int count, int columns, double ratio, int pageWidth);

// 0 for no tracks.
[[nodiscard]] int gridPageCount(int trackCount, int perPage);

// What decides the grid's pages, and the pages as they stand (currentPage 1-based; 1 also
// without tracks).
struct GridInput {
    int trackCount = 0;
    core::RoomLayoutType layout = core::RoomLayoutType::gallery;
    int stageWidth = 0;
};
struct GridPaging {
    int tilesPerPage = 0;
    int pageCount = 0;
    int currentPage = 1;
    friend bool operator==(const GridPaging &, const GridPaging &) = default;
};
[[nodiscard]] GridPaging firstPaging(const GridInput &input);
// A new layout or width class keeps the first tile of the page shown in sight; any change
// keeps the page within the new page count.
[[nodiscard]] GridPaging repage(const GridPaging &paging, const GridInput &before,
                                const GridInput &now);

} // namespace kelvara::room
