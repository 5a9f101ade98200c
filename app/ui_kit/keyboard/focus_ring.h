#pragma once

#include <QPainterPath>
#include <QRectF>

#include <functional>

class QPainter;
class QWidget;

namespace kelvara::ui {

// The keyboard focus mark of every kit control: a 3 px ring in the theme's accent with a thin
// line of the surface colour inside it, so it shows on light, dark and accent fills alike.
void paintFocusRing(QPainter &painter, const QWidget *control, const QPainterPath &shape);

// The ring's usual shape: along the inside of rect, its corners following a control's corners
// of the given radius.
QPainterPath focusRingRect(const QRectF &rect, qreal radius);

// For a control whose children cover it: a layer over them that draws the control's ring
// while the control has the focus. Keep it raised when children are added.
QWidget *addFocusRingLayer(QWidget *control, std::function<QPainterPath()> shape);

} // namespace kelvara::ui
