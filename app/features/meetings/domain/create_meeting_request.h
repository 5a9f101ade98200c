#pragma once

#include "models/meetings/room_list_values.h"
#include "models/room/room_route_args.h"

#include <QString>

namespace kelvara::meetings {

// Who creates the meeting; empty texts when no user is known.
struct MeetingOwner {
    QString userName;
    QString ownerId;
};

// The new meeting as the create form asks for it: the typed name without surrounding blanks
// and the form's choices. A broadcast is a webinar that broadcasts; a private room admits
// only invited marketplace users whatever the marketplace-users switch shows.
[[nodiscard]] models::CreateRoomParams createRoomParamsOf(const models::RoomCreateState &form,
                                                          const QString &typedName,
                                                          const MeetingOwner &owner);

// The home's quick meeting: a free, temporary meeting of every kind of participant, named
// after the product.
[[nodiscard]] models::CreateRoomParams quickMeetingParams(const MeetingOwner &owner);

// What the pre-join screen of a just created meeting opens with: the room and, when one was
// typed, its name; nothing else is known, so the screen looks the room up itself.
[[nodiscard]] models::PrepareRoomArgs prepareArgsOfCreatedRoom(const QString &roomId,
                                                               const QString &typedName);

} // namespace kelvara::meetings
