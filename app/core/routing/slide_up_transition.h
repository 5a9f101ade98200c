#pragma once

#include <QEasingCurve>

class QPixmap;
class QWidget;

namespace kelvara::core {

// A sliding page: it rises from one full height below its place into place, and sinks back the
// same way when it goes, 300 ms each along the cubic (0.25, 0.1), (0.25, 1.0).
inline constexpr int kSlideUpMs = 300;
[[nodiscard]] QEasingCurve slideUpCurve();

// The page rises over a picture of what was shown before it, which goes when it is in place.
void slideUpOver(QWidget &page, const QPixmap &before);
// A picture of the page that went sinks off `host`, uncovering what `host` shows now.
void slideDownAway(QWidget &host, const QPixmap &gone);

} // namespace kelvara::core
