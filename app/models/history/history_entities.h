#pragma once

#include "models/history/history_wire_records.h"

#include <QDateTime>

// The meeting-history and planning records the screens hold.
namespace kelvara::models {

struct RoomItemEntity {
    QString roomId;
    QString ownerId;
    std::optional<RoomType> roomType;
    std::optional<RoomPrivacy> roomPrivacy;
    std::optional<QDateTime> lastVisited;
    int duration = 0;
    QString title;
    std::optional<bool> isPermanent;
    std::optional<bool> isFavorite;
};
KELVARA_FIELDS(RoomItemEntity, roomId, ownerId, roomType, roomPrivacy, lastVisited, duration, title,
               isPermanent, isFavorite);

struct RoomPageEntity {
    int total = 0;
    QList<RoomItemEntity> rooms;
};
KELVARA_FIELDS(RoomPageEntity, total, rooms);

struct RoomPlannedItemEntity {
    QString roomId;
    std::optional<QString> title;
    std::optional<QDateTime> nextScheduledDate;
    bool isSelected = false; // always false when read from the server
};
KELVARA_FIELDS(RoomPlannedItemEntity, roomId, title, nextScheduledDate, isSelected);

struct RoomPlannedPageEntity {
    qint64 total = 0;
    QList<RoomPlannedItemEntity> plannedRooms;
};
KELVARA_FIELDS(RoomPlannedPageEntity, total, plannedRooms);

struct RoomSessionParticipantEntity {
    QString userId;
    QString displayName;
    std::optional<QString> avatarUrl;
    QList<ParticipantPermissions> permissions;
};
KELVARA_FIELDS(RoomSessionParticipantEntity, userId, displayName, avatarUrl, permissions);
// A new picture alone is no change of the row.
KELVARA_COMPARED(RoomSessionParticipantEntity, userId, displayName, permissions);

struct RoomParticipantsPageEntity {
    int total = 0;
    QList<RoomSessionParticipantEntity> users;
};
KELVARA_FIELDS(RoomParticipantsPageEntity, total, users);

struct RoomSessionUserEntity {
    QString userId;
    std::optional<QString> avatarUrl;
    std::optional<QString> displayName;
};
KELVARA_FIELDS(RoomSessionUserEntity, userId, avatarUrl, displayName);

struct RoomSessionEntity {
    QString roomId;
    QString roomSid;
    std::optional<int> duration;
    std::optional<QDateTime> startTs;
    std::optional<QDateTime> endTs;
    QList<RoomSessionUserEntity> participants;
    int totalUsers = 0;
};
KELVARA_FIELDS(RoomSessionEntity, roomId, roomSid, duration, startTs, endTs, participants,
               totalUsers);

struct RoomSessionsPageEntity {
    RoomItemEntity room;
    int totalSessions = 0;
    QList<RoomSessionEntity> sessions;
};
KELVARA_FIELDS(RoomSessionsPageEntity, room, totalSessions, sessions);

} // namespace kelvara::models
