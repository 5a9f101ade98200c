#include "ui_kit/layout/popup_placement.h"

#include <algorithm>
#include <cmath>

namespace kelvara::ui {

qreal modalSideMargin(ModalSize size, qreal windowWidth, qreal contentMaxWidth)
{
    const qreal nominal = size == ModalSize::large ? 108 : 60;
    const qreal w = windowWidth, c = contentMaxWidth;
    const bool nan = std::isnan(w) || std::isnan(c);
    if (nan || c + 128 > w - 128) {
        const qreal m = 0.1 * (w - 128);
        return std::isnan(m) ? 60 : std::clamp(m, 60.0, nominal);
    }
    return nominal;
}

DropdownPlacement placeDropdownList(int items, qreal boxTop, qreal boxHeight, qreal windowHeight,
                                    qreal gap)
{
    const qreal spaceBelow = windowHeight - boxTop - boxHeight;
    const int n = std::clamp(items, 0, 6);
    const qreal h = n * 52 + (n - 1);
    const bool overflows = h >= spaceBelow;
    const qreal overflow = overflows ? h - spaceBelow : 0;
    const qreal roomAbove = boxTop - 52;
    const qreal shift = roomAbove >= 0 ? -std::clamp(overflow, 0.0, roomAbove)
                                       : std::clamp(overflow, 0.0, std::abs(roomAbove));
    if (overflows)
        return {n, h, shift + 36, spaceBelow - shift + 16};
    return {n, h, 52 + gap, h + 2 * gap};
}

qreal expectedMenuHeight(int entries)
{
    const int n = std::clamp(entries, 0, 6);
    return n * 52 + (n - 1);
}

MenuPlacement placeMenu(QRectF anchor, qreal width, int entries, QSizeF window, qreal hOffset,
                        bool preferAbove)
{
    const qreal h = expectedMenuHeight(entries);
    const bool roomRight = window.width() - anchor.left() > width;
    const bool roomAbove = anchor.top() - h >= 0;
    const bool roomBelow = window.height() - anchor.bottom() >= h;
    const bool below = preferAbove ? !roomAbove : roomBelow;
    const qreal x = roomRight ? anchor.left() - hOffset : anchor.right() - width;
    const qreal y = below ? anchor.bottom() + 12 : anchor.top() - 12 - h;
    Qt::Corner corner = below ? (roomRight ? Qt::TopLeftCorner : Qt::TopRightCorner)
                              : (roomRight ? Qt::BottomLeftCorner : Qt::BottomRightCorner);
    return {QPointF(x, y), roomRight, below, corner};
}

QPointF anchoredDialogPosition(QPointF anchor, qreal t, QSizeF overlay, QSizeF available,
                               QSizeF dialog, qreal shift)
{
    const qreal W = available.width(), H = available.height();
    const qreal ratio = overlay.width() > 0 ? W / overlay.width() : 1;
    const QPointF rest((W - dialog.width()) / 2, (H - dialog.height()) / 2 + shift);
    const QPointF start(anchor.x() * ratio - dialog.width() / 2,
                        anchor.y() * ratio - dialog.height() / 2);
    return start + (rest - start) * t;
}

QRectF clampInside(QRectF r, QSizeF window)
{
    r.setWidth(std::min(r.width(), window.width()));
    r.setHeight(std::min(r.height(), window.height()));
    r.moveLeft(std::clamp(r.left(), 0.0, window.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0.0, window.height() - r.height()));
    return r;
}

} // namespace kelvara::ui
