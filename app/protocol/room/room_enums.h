#pragma once

#include "core/records/room_enums.h"
#include "core/values/fields.h"

namespace kelvara::protocol {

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

// The room enums of the app records are core's (core/records/room_enums.h); the
// repositories map the generated wire enums to them.
using core::ParticipantPermissions;
using core::RoomPrivacy;
using core::RoomType;

} // namespace kelvara::protocol
