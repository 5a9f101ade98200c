#include "ui_kit/theme/motion_curves.h"

#include <QPointF>

namespace kelvara::ui {

QEasingCurve cubicCurve(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

QEasingCurve easeInOutCurve()
{
    return cubicCurve({0.42, 0}, {0.58, 1});
}

QEasingCurve backOutCurve()
{
    return cubicCurve({0.175, 0.885}, {0.32, 1.275});
}

} // namespace kelvara::ui
