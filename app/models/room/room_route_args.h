#pragma once

#include "base/values/fields.h"
#include "models/records/permissions.h"
#include "models/records/room_records.h"
#include "models/room/room_prepare_values.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The arguments of the pre-join route and of the room page.
namespace kelvara::models {

// What the pre-join screen opens with: the link and what is already known of the room
// (nothing when it is opened from a link).
struct PrepareRoomArgs {
    std::shared_ptr<RoomConnectInfoPayload> roomLink;
    QList<ParticipantPermissions> roomPermissions;
    std::optional<RoomType> roomType;
    std::shared_ptr<RoomInfoEntity> roomEntity;
};
KELVARA_FIELDS(PrepareRoomArgs, roomLink, roomPermissions, roomType, roomEntity);

// The connected room handed over from the pre-join screen, and its name ("" when none).
struct RoomPageArgs {
    MediaRoomHandle room;
    QString title;
};
KELVARA_FIELDS(RoomPageArgs, room, title);

} // namespace kelvara::models
