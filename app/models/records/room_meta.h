#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "models/records/room_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::models {

// One sub-room entry of the room metadata, read and held alike; all three keys are required.
struct SubRoomMeta {
    QString roomId;
    QString title;
    bool isModeratorCalled = false;
};
KELVARA_FIELDS(SubRoomMeta, roomId, title, isModeratorCalled);

// The room's metadata as the media server keeps it. Required keys: ownerId, roomType,
// roomPrivacy, permanent and startTS; the others default.
struct RoomMetaModel {
    qint64 startTS = 0; // seconds since the epoch
    QString ownerId;
    RoomType roomType = RoomType::unspecified;
    RoomPrivacy roomPrivacy = RoomPrivacy::unspecified;
    bool permanent = false;
    bool hasWaitingRoom = false;
    bool recording = false;
    QString title;
    std::optional<qint64> recordStartTS;
    bool usersCanShareAudio = false;
    bool usersCanShareVideo = false;
    bool usersCanShareScreen = false;
    bool usersCanLocalRecording = false;
    bool allowRoomTransition = false;
    QList<SubRoomMeta> subRooms;
    bool isSubRoomsStarted = false;
    bool isSubRoom = false;
    QString activePollID;
    QString roomSessionId;
    std::optional<qint64> broadcastStartTS;
    bool broadcasting = false;
    bool broadcastEnabled = false;
    std::optional<QString> broadcasterId;
    std::optional<QString> recorderId;
    QStringList pendingLocalRecordRequests;
    bool recordingAudio = false;
    std::optional<QString> recorderAudioId;
    std::optional<qint64> recordAudioStartTS;
};
KELVARA_FIELDS(RoomMetaModel, startTS, ownerId, roomType, roomPrivacy, permanent, hasWaitingRoom,
               recording, title, recordStartTS, usersCanShareAudio, usersCanShareVideo,
               usersCanShareScreen, usersCanLocalRecording, allowRoomTransition, subRooms,
               isSubRoomsStarted, isSubRoom, activePollID, roomSessionId, broadcastStartTS,
               broadcasting, broadcastEnabled, broadcasterId, recorderId,
               pendingLocalRecordRequests, recordingAudio, recorderAudioId, recordAudioStartTS);
KELVARA_JSON_DEFAULTS(RoomMetaModel, hasWaitingRoom, recording, title, usersCanShareAudio,
                      usersCanShareVideo, usersCanShareScreen, usersCanLocalRecording,
                      allowRoomTransition, subRooms, isSubRoomsStarted, isSubRoom, activePollID,
                      roomSessionId, broadcasting, broadcastEnabled, pendingLocalRecordRequests,
                      recordingAudio);

// The room metadata the screens hold: startTS also as a local date-time (startDate); the
// other timestamps stay seconds.
struct RoomMeta {
    qint64 startTS = 0;
    QString ownerId;
    RoomType roomType = RoomType::unspecified;
    RoomPrivacy roomPrivacy = RoomPrivacy::unspecified;
    bool permanent = false;
    bool hasWaitingRoom = false;
    bool recording = false;
    QString title;
    QDateTime startDate;
    std::optional<qint64> recordStartTS;
    bool usersCanShareAudio = false;
    bool usersCanShareVideo = false;
    bool usersCanShareScreen = false;
    bool usersCanLocalRecording = false;
    bool allowRoomTransition = false;
    QList<SubRoomMeta> subRooms;
    bool isSubRoomsStarted = false;
    bool isSubRoom = false;
    QString activePollID;
    QString roomSessionId;
    std::optional<qint64> broadcastStartTS;
    bool broadcasting = false;
    bool broadcastEnabled = false;
    std::optional<QString> broadcasterId;
    std::optional<QString> recorderId;
    QStringList pendingLocalRecordRequests;
    bool recordingAudio = false;
    std::optional<QString> recorderAudioId;
    std::optional<qint64> recordAudioStartTS;
};
KELVARA_FIELDS(RoomMeta, startTS, ownerId, roomType, roomPrivacy, permanent, hasWaitingRoom,
               recording, title, startDate, recordStartTS, usersCanShareAudio, usersCanShareVideo,
               usersCanShareScreen, usersCanLocalRecording, allowRoomTransition, subRooms,
               isSubRoomsStarted, isSubRoom, activePollID, roomSessionId, broadcastStartTS,
               broadcasting, broadcastEnabled, broadcasterId, recorderId,
               pendingLocalRecordRequests, recordingAudio, recorderAudioId, recordAudioStartTS);

// The local date-time seconds after the epoch; fails with OutOfRangeFailure beyond the
// range of date-times (±8.64e15 ms).
[[nodiscard]] FailureOr<QDateTime> dateTimeFromEpochSeconds(qint64 seconds);

[[nodiscard]] FailureOr<RoomMeta> toRoomMeta(const RoomMetaModel &model);

} // namespace kelvara::models
