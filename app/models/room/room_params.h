#pragma once

#include "models/records/day_of_week.h"
#include "models/records/permissions.h"
#include "models/records/room_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <chrono>
#include <optional>

// Parameters of the room operations, one record per use case.
namespace kelvara::models {

struct GetRoomParams {
    QString roomId;
};
KELVARA_FIELDS(GetRoomParams, roomId);

struct JoinRoomParams {
    QString roomId;
    std::optional<QString> inviteId;
};
KELVARA_FIELDS(JoinRoomParams, roomId, inviteId);

struct GetRoomTokenParams {
    QString roomId;
    std::optional<QString> displayName;
    std::optional<bool> givenAnalyticsAgreement;
};
KELVARA_FIELDS(GetRoomTokenParams, roomId, displayName, givenAnalyticsAgreement);

struct CreateRoomParams {
    QString userName;
    QString ownerId;
    QString roomId;
    QString roomName;
    bool isPermanent = false;
    bool hasWaitingRoom = false;
    RoomType roomType = RoomType::unspecified;
    RoomPrivacy roomPrivacy = RoomPrivacy::unspecified;
    std::optional<bool> recordAutostart;
    std::optional<QString> parentRoomId;
    std::optional<QString> description;
    std::optional<QDateTime> plannedDate;
    std::optional<QTime> plannedTime; // hour and minute
    std::optional<std::chrono::microseconds> plannedDuration;
    std::optional<QList<DayOfWeek>> repeatAt;
    std::optional<QDateTime> stopRepeatDate;
    std::optional<std::chrono::microseconds> notifyBefore;
    std::optional<QList<QString>> participantIds;
    std::optional<bool> broadcastEnabled;
    std::optional<QList<QString>> participantsEmails;
};

// Moderation.
struct PermissionsParams {
    QString roomId;
    QString participantId;
    QList<ParticipantPermissions> permissions;
};
KELVARA_FIELDS(PermissionsParams, roomId, participantId, permissions);
using GivePermissionsParams = PermissionsParams;
using RemovePermissionsParams = PermissionsParams;

struct MuteParticipantTrackParams {
    QString roomId;
    QString participantId;
    QString trackSid;
};
KELVARA_FIELDS(MuteParticipantTrackParams, roomId, participantId, trackSid);

struct SetParticipantBanParams {
    QString roomId;
    QString participantId;
    bool ban = false;
};
KELVARA_FIELDS(SetParticipantBanParams, roomId, participantId, ban);

struct ParticipantParams {
    QString roomId;
    QString participantId;
};
KELVARA_FIELDS(ParticipantParams, roomId, participantId);
using KickParticipantParams = ParticipantParams;
using ApproveJoinRequestParams = ParticipantParams;
using RejectJoinRequestParams = ParticipantParams;

// Operations that take only the room.
struct RoomParams {
    QString roomId;
};
KELVARA_FIELDS(RoomParams, roomId);
using GetBanListParams = RoomParams;
using CloseRoomParams = RoomParams;
using StartBroadcastParams = RoomParams;
using StopBroadcastParams = RoomParams;
using StartRecordingParams = RoomParams;
using StopRecordingParams = RoomParams;
using MoveToCommonRoomParams = RoomParams;
using RejectSubRoomInviteParams = RoomParams;
using AcceptSubRoomInviteParams = RoomParams;
using ApproveAllJoinRequestsParams = RoomParams;
using MuteAllMicrophonesParams = RoomParams;
using CancelSubRoomsDistributionParams = RoomParams;
using AutoDistributeToSubRoomsParams = RoomParams;
using CloseSubRoomsParams = RoomParams;
using StartSubRoomsParams = RoomParams;

struct UpdateActiveRoomParams {
    QString roomId;
    std::optional<QString> title;
    std::optional<RoomPrivacy> roomPrivacy;
    std::optional<bool> hasWaitingRoom;
    std::optional<bool> usersCanShareAudio;
    std::optional<bool> usersCanShareVideo;
    std::optional<bool> usersCanShareScreen;
    std::optional<bool> allowRoomTransition;
};
KELVARA_FIELDS(UpdateActiveRoomParams, roomId, title, roomPrivacy, hasWaitingRoom,
               usersCanShareAudio, usersCanShareVideo, usersCanShareScreen, allowRoomTransition);

// Sub-rooms.
struct CallModeratorParams {
    QString roomId;
    QString subRoomId; // empty outside a sub-room
    bool call = false;
};
KELVARA_FIELDS(CallModeratorParams, roomId, subRoomId, call);

struct SubRoomParams {
    QString roomId;
    QString subRoomId;
};
KELVARA_FIELDS(SubRoomParams, roomId, subRoomId);
using MoveToSubRoomParams = SubRoomParams;
using DeleteSubRoomParams = SubRoomParams;

struct CreateSubRoomsParams {
    QString roomId;
    int count = 0;
};
KELVARA_FIELDS(CreateSubRoomsParams, roomId, count);

struct UpdateSubRoomParams {
    QString roomId;
    QString subRoomId;
    QString title;
};
KELVARA_FIELDS(UpdateSubRoomParams, roomId, subRoomId, title);

struct SubRoomParticipantsParams {
    QString roomId;
    QString subRoomId;
    QList<QString> participantIds;
};
KELVARA_FIELDS(SubRoomParticipantsParams, roomId, subRoomId, participantIds);
using AddParticipantsToSubRoomParams = SubRoomParticipantsParams;
using RemoveParticipantsFromSubRoomParams = SubRoomParticipantsParams;

struct RaiseHandParams {
    QString roomId;
    bool raise = false;
};
KELVARA_FIELDS(RaiseHandParams, roomId, raise);

// Meeting history.
struct GetRoomSessionsParams {
    QString roomId;
    int limit = 0;
    std::optional<QDateTime> date;
};
KELVARA_FIELDS(GetRoomSessionsParams, roomId, limit, date);

// Single-use invitation codes of a private room.
struct CreateInvitesParams {
    QString roomId;
    int invitesCount = 0;
    QDateTime expireAt;
};
KELVARA_FIELDS(CreateInvitesParams, roomId, invitesCount, expireAt);

struct DeleteInvitesParams {
    QString roomId;
    bool deleteAll = false;
    QStringList invitesIds;
};
KELVARA_FIELDS(DeleteInvitesParams, roomId, deleteAll, invitesIds);

struct GetRoomSessionParticipantsParams {
    int limit = 6;
    QString roomId;
    QString roomSid;
    std::optional<QString> search; // none: not sent; an empty text is sent
};
KELVARA_FIELDS(GetRoomSessionParticipantsParams, limit, roomId, roomSid, search);

} // namespace kelvara::models
