#pragma once

#include "protocol/room/room_enums.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kelvara::protocol {

// What JoinRoom grants the joining user.
struct JoinRoomResult {
    QList<ParticipantPermissions> permissions;
    RoomType roomType = RoomType::unspecified;
};
KELVARA_FIELDS(JoinRoomResult, permissions, roomType);

// The settings GetRoom reads before joining.
struct RoomInfoModel {
    QString roomId;
    QString ownerId;
    QString title;
    RoomType roomType = RoomType::unspecified;
    RoomPrivacy roomPrivacy = RoomPrivacy::unspecified;
    bool permanent = false;
    bool hasWaitingRoom = false;
    bool requiredAnalyticsAgreement = false;
    std::optional<QDateTime> plannedAt; // local date-time of the planned start
    bool broadcastEnabled = false;
};
KELVARA_FIELDS(RoomInfoModel, roomId, ownerId, title, roomType, roomPrivacy, permanent,
               hasWaitingRoom, requiredAnalyticsAgreement, plannedAt, broadcastEnabled);

struct BanListEntry {
    QString displayName;
    QString avatarUrl;
};
KELVARA_FIELDS(BanListEntry, displayName, avatarUrl);
using BanList = QMap<QString, BanListEntry>; // by user id

// The media token of the sub-room a move leads to.
struct SubRoomTokenResult {
    QString token;
};
KELVARA_FIELDS(SubRoomTokenResult, token);

} // namespace kelvara::protocol
