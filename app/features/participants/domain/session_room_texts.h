#pragma once

#include "base/language.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"

// How the breakout-room screens name a room and count its people.
namespace kelvara::room {

// The room's name; unnamed, "Room" and its 1-based place in the full room list.
[[nodiscard]] QString sessionRoomTitle(const models::SessionRoomEntity &room, qsizetype position,
                                       Language language);

// "1 participant", "2 participants"; Russian by its plural forms.
[[nodiscard]] QString participantCountText(qsizetype count, Language language);

// Which rooms the strip offers: all to a moderator or while moves are allowed, else only the
// one the user is in.
[[nodiscard]] bool isSessionRoomOffered(const models::SessionRoomEntity &room,
                                        const QString &currentSubRoomId, bool moderator,
                                        bool transitionsAllowed);

} // namespace kelvara::room
