#include "models/records/room_meta.h"

namespace kelvara::models {

FailureOr<QDateTime> dateTimeFromEpochSeconds(qint64 seconds)
{
    constexpr qint64 limitMs = 8'640'000'000'000'000;
    if (seconds > limitMs / 1000 || seconds < -limitMs / 1000)
        return failureOf(OutOfRangeFailure{});
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

FailureOr<RoomMeta> toRoomMeta(const RoomMetaModel &model)
{
    const FailureOr<QDateTime> startDate = dateTimeFromEpochSeconds(model.startTS);
    if (!startDate)
        return failureOf(startDate.error());
    return RoomMeta{
        .startTS = model.startTS,
        .ownerId = model.ownerId,
        .roomType = model.roomType,
        .roomPrivacy = model.roomPrivacy,
        .permanent = model.permanent,
        .hasWaitingRoom = model.hasWaitingRoom,
        .recording = model.recording,
        .title = model.title,
        .startDate = *startDate,
        .recordStartTS = model.recordStartTS,
        .usersCanShareAudio = model.usersCanShareAudio,
        .usersCanShareVideo = model.usersCanShareVideo,
        .usersCanShareScreen = model.usersCanShareScreen,
        .usersCanLocalRecording = model.usersCanLocalRecording,
        .allowRoomTransition = model.allowRoomTransition,
        .subRooms = model.subRooms,
        .isSubRoomsStarted = model.isSubRoomsStarted,
        .isSubRoom = model.isSubRoom,
        .activePollID = model.activePollID,
        .roomSessionId = model.roomSessionId,
        .broadcastStartTS = model.broadcastStartTS,
        .broadcasting = model.broadcasting,
        .broadcastEnabled = model.broadcastEnabled,
        .broadcasterId = model.broadcasterId,
        .recorderId = model.recorderId,
        .pendingLocalRecordRequests = model.pendingLocalRecordRequests,
        .recordingAudio = model.recordingAudio,
        .recorderAudioId = model.recorderAudioId,
        .recordAudioStartTS = model.recordAudioStartTS,
    };
}

} // namespace kelvara::models
