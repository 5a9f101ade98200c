#pragma once

#include "base/values/fields.h"
#include "models/records/room_enums.h"

#include <QList>
#include <QString>

#include <optional>

// The history and planning replies as read from their proto3 JSON form. Counts and
// lists the server leaves out (proto3 omits zero and empty) read as 0 and empty.
namespace kelvara::models {

using models::ParticipantPermissions;
using models::RoomPrivacy;
using models::RoomType;

struct RoomItemModel {
    QString roomId;
    QString ownerId;
    std::optional<RoomType> roomType;
    std::optional<RoomPrivacy> roomPrivacy;
    std::optional<QString> lastVisited;
    QString title;
    std::optional<bool> isPermanent;
    std::optional<bool> isFavorite;
    int duration = 0;
};
KELVARA_FIELDS(RoomItemModel, roomId, ownerId, roomType, roomPrivacy, lastVisited, title,
               isPermanent, isFavorite, duration);
KELVARA_JSON_KEYS(RoomItemModel, isPermanent, "permanent", isFavorite, "favorite");
KELVARA_JSON_DEFAULTS(RoomItemModel, title, duration);
// A room type or privacy text outside its table reads as unspecified; a row without
// roomId or ownerId fails the read.
[[nodiscard]] FailureOr<RoomItemModel> kelvaraFromJson(values::Tag<RoomItemModel>,
                                                       const Json &json);

struct RoomFavouriteResponseModel {
    int total = 0;
    QList<RoomItemModel> favorite;
};
KELVARA_FIELDS(RoomFavouriteResponseModel, total, favorite);
KELVARA_JSON_DEFAULTS(RoomFavouriteResponseModel, total, favorite);

struct RoomHistoryResponseModel {
    int total = 0;
    QList<RoomItemModel> history;
};
KELVARA_FIELDS(RoomHistoryResponseModel, total, history);
KELVARA_JSON_DEFAULTS(RoomHistoryResponseModel, total, history);

struct RoomPlannedItemModel {
    QString roomId;
    std::optional<QString> title;
    std::optional<QString> nextScheduledDate;
};
KELVARA_FIELDS(RoomPlannedItemModel, roomId, title, nextScheduledDate);

// total is a 64-bit count, which proto3 JSON writes as a decimal text.
struct RoomPlannedResponseModel {
    QString totalStr = QStringLiteral("0");
    QList<RoomPlannedItemModel> plannedRooms;
};
KELVARA_FIELDS(RoomPlannedResponseModel, totalStr, plannedRooms);
KELVARA_JSON_KEYS(RoomPlannedResponseModel, totalStr, "total");
KELVARA_JSON_DEFAULTS(RoomPlannedResponseModel, totalStr, plannedRooms);

struct RoomSessionParticipantShortInfoModel {
    QString userId;
    QString displayName;
    QList<ParticipantPermissions> userPermissions;
    std::optional<QString> avatarUrl;
};
KELVARA_FIELDS(RoomSessionParticipantShortInfoModel, userId, displayName, userPermissions,
               avatarUrl);

struct RoomParticipantsResponseModel {
    int total = 0;
    QList<RoomSessionParticipantShortInfoModel> users;
};
KELVARA_FIELDS(RoomParticipantsResponseModel, total, users);
KELVARA_JSON_DEFAULTS(RoomParticipantsResponseModel, total, users);

struct RoomSessionUserShortInfoModel {
    QString userId;
    std::optional<QString> avatarUrl;
    std::optional<QString> displayName;
};
KELVARA_FIELDS(RoomSessionUserShortInfoModel, userId, avatarUrl, displayName);

struct RoomSession {
    QString roomId;
    QString roomSid;
    QList<RoomSessionUserShortInfoModel> participants;
    int totalUsers = 0;
    std::optional<int> duration;
    std::optional<QString> startTs;
    std::optional<QString> endTs;
};
KELVARA_FIELDS(RoomSession, roomId, roomSid, participants, totalUsers, duration, startTs, endTs);
KELVARA_JSON_DEFAULTS(RoomSession, participants, totalUsers);

struct RoomSessionsResponseModel {
    RoomItemModel room;
    int totalSessions = 0;
    QList<RoomSession> sessions;
};
KELVARA_FIELDS(RoomSessionsResponseModel, room, totalSessions, sessions);
KELVARA_JSON_DEFAULTS(RoomSessionsResponseModel, totalSessions, sessions);

} // namespace kelvara::models
