#pragma once

#include <QEasingCurve>
#include <QPointF>

namespace kelvara::ui {

// Show, hide and zoom animations: ease-in-out, cubic (0.42, 0, 0.58, 1).
[[nodiscard]] inline QEasingCurve easeInOutCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace kelvara::ui
