#pragma once

#include "base/failures/failure.h"
#include "base/values/json_type.h"

#include <QPointF>
#include <QSizeF>

namespace kelvara::core {

// The saved main-window layout: its normal size and top-left corner in logical pixels, and
// whether it was full screen or maximized when it was saved.
struct WindowGeometry {
    QSizeF size;
    QPointF position;
    bool lastIsFullScreen = false;
    bool lastIsMaximized = false;

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

[[nodiscard]] Json sizeToJson(QSizeF size);
[[nodiscard]] Json offsetToJson(QPointF offset);
// {"size": {"width", "height"}, "position": {"dx", "dy"}, "lastIsFullScreen"}, and
// "lastIsMaximized" only when true; numbers are always written as reals (800.0).
[[nodiscard]] Json windowGeometryToJson(const WindowGeometry &geometry);
// Every member but "lastIsMaximized" is required and every number must be a real within
// ±16,777,215 (Qt's largest widget size): a layout written by anything else is not trusted.
[[nodiscard]] FailureOr<WindowGeometry> windowGeometryFromJson(const Json &json);

} // namespace kelvara::core
