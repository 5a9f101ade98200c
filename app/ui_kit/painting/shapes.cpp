#include "ui_kit/painting/shapes.h"

#include <algorithm>

namespace kelvara::ui {

namespace {
constexpr qreal kPadding = 16;
constexpr qreal kArrowDepth = 8;
constexpr qreal kRadius = 8;
constexpr qreal kMargin = 8;

// clamp that lets the lower bound win when the range is empty.
qreal clampLow(qreal v, qreal lo, qreal hi)
{
    return std::max(lo, std::min(v, hi));
}

void addRoundedRect(QPainterPath &path, const QRectF &r, qreal tl, qreal tr, qreal br, qreal bl)
{
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
    path.closeSubpath();
}
} // namespace

BubbleLayout layoutHintBubble(QPointF anchor, QSizeF anchorSize, QSizeF text, HintSide side,
                              qreal gap, QSizeF window)
{
    const qreal w = text.width() + 2 * kPadding;
    const qreal h = text.height() + 2 * kPadding + kArrowDepth;
    const qreal ax = anchor.x(), ay = anchor.y(), aw = anchorSize.width(), ah = anchorSize.height();
    qreal x = 0, y = 0;
    switch (side) {
    case HintSide::top:
        x = ax + aw / 2 - w / 2, y = ay - h - gap;
        break;
    case HintSide::bottom:
        x = ax + aw / 2 - w / 2, y = ay + ah + gap;
        break;
    case HintSide::left:
        x = ax - w - gap, y = ay + ah / 2 - h / 2;
        break;
    case HintSide::right:
        x = ax + aw + gap, y = ay + ah / 2 - h / 2;
        break;
    }
    x = clampLow(x, kMargin, window.width() - w - kMargin);
    y = clampLow(y, kMargin, window.height() - h - kMargin);
    const bool vertical = side == HintSide::top || side == HintSide::bottom;
    const qreal offset =
        vertical ? clampLow(ax + aw / 2 - x, 8, w - 8) : clampLow(ay + ah / 2 - y, 16, h - 16);
    return {QRectF(x, y, w, h), offset};
}

QRectF bubbleBody(HintSide side, QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    switch (side) {
    case HintSide::top:
        return QRectF(0, 0, w, h - kArrowDepth);
    case HintSide::bottom:
        return QRectF(0, kArrowDepth, w, h - kArrowDepth);
    case HintSide::left:
        return QRectF(-kArrowDepth, 0, w, h);
    case HintSide::right:
        return QRectF(kArrowDepth, 0, w, h);
    }
    return {};
}

QPainterPath bubblePath(HintSide side, QSizeF size, qreal o)
{
    const QRectF body = bubbleBody(side, size);
    const bool vertical = side == HintSide::top || side == HintSide::bottom;
    const qreal length = vertical ? body.width() : body.height();
    const qreal before = o < 8 ? 8 : std::clamp(o - 8, 0.0, kRadius);
    const qreal after = std::clamp(length - o - 8, 0.0, kRadius);
    qreal tl = kRadius, tr = kRadius, br = kRadius, bl = kRadius;
    switch (side) {
    case HintSide::top:
        bl = before, br = after;
        break;
    case HintSide::bottom:
        tl = before, tr = after;
        break;
    case HintSide::left:
        tr = before, br = after;
        break;
    case HintSide::right:
        tl = before, bl = after;
        break;
    }
    QPainterPath path;
    addRoundedRect(path, body, tl, tr, br, bl);
    const qreal w = size.width(), h = size.height();
    QPolygonF arrow;
    switch (side) {
    case HintSide::top:
        arrow << QPointF(o - 8, h - 8) << QPointF(o, h) << QPointF(o + 8, h - 8);
        break;
    case HintSide::bottom:
        arrow << QPointF(o - 8, 8) << QPointF(o, 0) << QPointF(o + 8, 8);
        break;
    case HintSide::left:
        arrow << QPointF(w - 8, o - 8) << QPointF(w, o) << QPointF(w - 8, o + 8);
        break;
    case HintSide::right:
        arrow << QPointF(8, o - 8) << QPointF(0, o) << QPointF(8, o + 8);
        break;
    }
    path.addPolygon(arrow);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath tailedBoxPath(QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    QPainterPath p;
    p.moveTo(16, 0);
    p.lineTo(w - 16, 0);
    p.quadTo(w, 0, w, 16);
    p.lineTo(w, h - 16);
    p.quadTo(w, h, w - 16, h);
    p.lineTo(w / 2 + 8, h);
    p.lineTo(w / 2, h + 8);
    p.lineTo(w / 2 - 8, h);
    p.lineTo(16, h);
    p.quadTo(0, h, 0, h - 16);
    p.lineTo(0, 16);
    p.quadTo(0, 0, 16, 0);
    p.closeSubpath();
    return p;
}

QPainterPath arrowTooltipPath(const QRectF &r)
{
    QPainterPath p;
    const qreal by = r.bottom() - 14;
    p.addRoundedRect(QRectF(r.left(), r.top(), r.width(), std::max(0.0, by - r.top())), 4, 4);
    const qreal cx = r.left() + r.width() / 2;
    p.moveTo(cx - 6, by);
    p.lineTo(cx, by + 8);
    p.lineTo(cx + 6, by);
    p.closeSubpath();
    p.setFillRule(Qt::WindingFill);
    return p;
}

} // namespace kelvara::ui
