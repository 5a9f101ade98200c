#pragma once

#include "base/values/value_macros.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kelvara::ui {

// The side of its control a hover hint opens towards.
enum class HintSide { top, bottom, left, right };
KELVARA_ENUM_AS(HintSide, "TooltipDirection", top, bottom, left, right);

// Placement of a hover-hint bubble beside its control, kept 8 px inside the window.
struct BubbleLayout {
    QRectF frame;      // in window coordinates; the arrow depth is part of the height
    qreal arrowOffset; // centre of the arrow along the edge that carries it
};
BubbleLayout layoutHintBubble(QPointF anchorPos, QSizeF anchorSize, QSizeF textSize, HintSide side,
                              qreal gap, QSizeF windowSize);

// The bubble's body (where the text is centred) and its outline with the arrow.
QRectF bubbleBody(HintSide side, QSizeF size);
QPainterPath bubblePath(HintSide side, QSizeF size, qreal arrowOffset);

// A box with 16 px corners and an 8 px tail under the middle of its bottom edge.
QPainterPath tailedBoxPath(QSizeF size);

// The microphone hint outline: a radius-4 box with a 12 x 8 arrow down, 14 px reserved.
QPainterPath arrowTooltipPath(const QRectF &rect);

} // namespace kelvara::ui
