#pragma once

#include "base/values/value_macros.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kelvara::ui {

enum class ModalSize { large, medium, small };
KELVARA_ENUM_AS(ModalSize, "ModalPageSize", large, medium, small);

// Side margin of a modal's header, body and footer in a window of the given width.
qreal modalSideMargin(ModalSize size, qreal windowWidth, qreal contentMaxWidth);

// Where a dropdown's option list goes, relative to the top of its box.
struct DropdownPlacement {
    int visibleRows;
    qreal listHeight; // expected height of the visible rows
    qreal top;        // list top minus box top
    qreal maxHeight;  // the list's height limit
};
DropdownPlacement placeDropdownList(int itemCount, qreal boxTop, qreal boxHeight,
                                    qreal windowHeight, qreal listGap);

// Where an anchored menu goes: its rectangle's top-left and the corner it grows from.
struct MenuPlacement {
    QPointF topLeft;     // for the expected height
    bool alignLeft;      // left edges aligned (else right edges)
    bool below;          // under the anchor (else above it)
    Qt::Corner growFrom; // the menu's corner that touches the anchor
};
MenuPlacement placeMenu(QRectF anchor, qreal menuWidth, int entryCount, QSizeF window,
                        qreal horizontalOffset, bool preferAbove);
qreal expectedMenuHeight(int entryCount);

// The place of an anchored dialog while it grows from its anchor to the window centre.
QPointF anchoredDialogPosition(QPointF anchor, qreal progress, QSizeF overlaySize,
                               QSizeF availableSize, QSizeF dialogSize, qreal verticalShift);

// Clamps a popup rectangle inside the window.
QRectF clampInside(QRectF rect, QSizeF window);

} // namespace kelvara::ui
