#pragma once

#include "base/values/fields.h"
#include "models/records/permissions.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvara::models {

// What joining a room grants.
struct JoinRoomResult {
    PermissionList permissions;
    RoomType roomType = RoomType::unspecified;
};
KELVARA_FIELDS(JoinRoomResult, permissions, roomType);

[[nodiscard]] JoinRoomResult toJoinRoomResult(const PermissionList &permissions, RoomType roomType);

// A room as its lookup reply describes it, before joining. plannedAt is absent when the
// reply's planned date or time is missing or does not form a date-time.
struct RoomInfoModel {
    QString roomId;
    QString ownerId;
    RoomType roomType = RoomType::unspecified;
    RoomPrivacy roomPrivacy = RoomPrivacy::unspecified;
    QString title;
    bool permanent = false;
    bool hasWaitingRoom = false;
    bool requiredAnalyticsAgreement = false;
    std::optional<QDateTime> plannedAt;
    bool broadcastEnabled = false;
};
KELVARA_FIELDS(RoomInfoModel, roomId, ownerId, roomType, roomPrivacy, title, permanent,
               hasWaitingRoom, requiredAnalyticsAgreement, plannedAt, broadcastEnabled);

// What the pre-join screen needs of it.
struct RoomInfoEntity {
    QString ownerId;
    RoomType roomType = RoomType::unspecified;
    bool requiredAnalyticsAgreement = false;
    std::optional<QDateTime> plannedAt;
    bool broadcastEnabled = false;
    // Shown by the pre-join screen when its link names no title (a typed number, a deep link).
    QString title;
};
KELVARA_FIELDS(RoomInfoEntity, ownerId, roomType, requiredAnalyticsAgreement, plannedAt,
               broadcastEnabled, title);

[[nodiscard]] RoomInfoEntity toRoomInfoEntity(const RoomInfoModel &model);

enum class ReactionType {
    celebration,
    clap,
    dislike,
    fire,
    heart,
    laugh,
    like,
    sad,
    surprised,
    none
};
KELVARA_ENUM(ReactionType, celebration, clap, dislike, fire, heart, laugh, like, sad, surprised,
             none);
KELVARA_ENUM_WIRE(ReactionType, celebration, "REACTION_TYPE_CELEBRATION", clap,
                  "REACTION_TYPE_CLAP", dislike, "REACTION_TYPE_DISLIKE", fire,
                  "REACTION_TYPE_FIRE", heart, "REACTION_TYPE_HEART", laugh, "REACTION_TYPE_LAUGH",
                  like, "REACTION_TYPE_LIKE", sad, "REACTION_TYPE_SAD", surprised,
                  "REACTION_TYPE_SURPRISED", none, "REACTION_TYPE_NONE");

// A reaction as a data message carries it; xPos places it across the screen.
struct RoomReactionPayload {
    QString displayName;
    ReactionType reactionType = ReactionType::none;
    std::optional<double> xPos;
};
KELVARA_FIELDS(RoomReactionPayload, displayName, reactionType, xPos);

// One reaction on the screen; id tells two equal reactions apart.
struct RoomReactionEntity {
    QString id;
    QString displayName;
    ReactionType reactionType = ReactionType::none;
    std::optional<double> xPos;
};
KELVARA_FIELDS(RoomReactionEntity, id, displayName, reactionType, xPos);

[[nodiscard]] RoomReactionEntity newRoomReactionEntity(const RoomReactionPayload &payload);

} // namespace kelvara::models
