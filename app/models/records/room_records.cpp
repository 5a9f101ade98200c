#include "models/records/room_records.h"

#include "models/records/uuid.h"

namespace kelvara::models {

JoinRoomResult toJoinRoomResult(const PermissionList &permissions, RoomType roomType)
{
    return {permissions, roomType};
}

RoomInfoEntity toRoomInfoEntity(const RoomInfoModel &model)
{
    return {model.ownerId,   model.roomType,         model.requiredAnalyticsAgreement,
            model.plannedAt, model.broadcastEnabled, model.title};
}

RoomReactionEntity newRoomReactionEntity(const RoomReactionPayload &payload)
{
    return {newUuidV4(), payload.displayName, payload.reactionType, payload.xPos};
}

} // namespace kelvara::models
