#pragma once

#include "base/language.h"
#include "models/records/participant_meta.h"
#include "models/records/room_enums.h"

#include <QString>

namespace kelvara::room {

// The role a participant has in the meeting, as lists under a name show it. In an
// all-on-screen room everyone but a moderator may share, so nobody is told apart there.
[[nodiscard]] QString participantRoleLabel(const models::ParticipantMeta &meta,
                                           models::RoomType roomType, Language language);

} // namespace kelvara::room
