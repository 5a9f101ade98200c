/*
 * Picks the zoom for a double click by searching the stops away from the current zoom: downwards
 * from 1.0 up, upwards below it.
 */
#include "features/meetings/domain/document_zoom.h"

#include <algorithm>
#include <ranges>

namespace kelvara::meetings {

double toggledDocumentZoom(double current, std::span<const double> stops)
{
    // Keeps a zoom that rounding left a hair off a stop from matching that same stop: 1.5 goes to
    // 1.25, and 0.8 to 1.0.
    constexpr double kStep = 0.01;
    if (stops.empty())
        return current;
    if (current >= 1.0) {
        const auto lower = std::ranges::find_if(
            std::views::reverse(stops), [&](double stop) { return stop <= current - kStep; });
        return lower != std::views::reverse(stops).end() ? *lower : stops.front();
    }
    const auto higher =
        std::ranges::find_if(stops, [&](double stop) { return stop >= current + kStep; });
    return higher != stops.end() ? *higher : stops.back();
}

} // namespace kelvara::meetings
