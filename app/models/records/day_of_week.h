#pragma once

#include "base/values/fields.h"

namespace kelvara::models {

// The weekdays of a repeating planned meeting, in the wire enum's order.
enum class DayOfWeek {
    dayOfWeekUnspecified,
    monday,
    tuesday,
    wednesday,
    thursday,
    friday,
    saturday,
    sunday
};
KELVARA_ENUM(DayOfWeek, dayOfWeekUnspecified, monday, tuesday, wednesday, thursday, friday,
             saturday, sunday);

} // namespace kelvara::models
