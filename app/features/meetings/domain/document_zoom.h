#pragma once

#include <span>

namespace kelvara::meetings {

// The document viewer's zoom stops, smallest first.
inline constexpr double kDocumentZoomStops[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

// The zoom a double click goes to: from 1.0 up, the next stop at least 0.01 below (else the
// first); under 1.0, the next stop at least 0.01 above (else the last).
[[nodiscard]] double toggledDocumentZoom(double current,
                                         std::span<const double> stops = kDocumentZoomStops);

} // namespace kelvara::meetings
