#pragma once

#include <QEasingCurve>
#include <QPointF>

namespace kelvara::ui {

// A cubic Bezier from (0, 0) to (1, 1) through the two control points.
[[nodiscard]] QEasingCurve cubicCurve(QPointF first, QPointF second);
// The kit's show and hide curve: cubic (0.42, 0, 0.58, 1).
[[nodiscard]] QEasingCurve easeInOutCurve();
// A pop-up's growth that overshoots a little: cubic (0.175, 0.885, 0.32, 1.275).
[[nodiscard]] QEasingCurve backOutCurve();

} // namespace kelvara::ui
