#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_room.h"

#include <QList>
#include <QUrl>

#include <qcorotask.h>

#include <memory>
#include <optional>

// The devices of a move between the main room and a sub-room. Each step holds what it works
// on, so it may outlive the meeting holder that started it.
namespace kelvara::room {

// What the user publishes now, opened anew for another room: one track per source that is on,
// microphone, camera and screen share in this order.
struct CapturedTracks {
    QList<std::shared_ptr<platform::media::LocalTrack>> tracks;
    // Releases every device; published tracks are stopped by their room as well.
    void stopAll() const;
};

// The main room's microphone and camera as they were when a sub-room was entered.
struct MainRoomDevices {
    bool microphone = false;
    bool camera = false;
};

// New tracks with the capture options of the participant's published, unmuted ones. Empty
// (logged) when a device or screen does not open again; what was opened is released then.
QCoro::Task<std::optional<CapturedTracks>>
captureDeviceOptions(std::shared_ptr<platform::media::MediaEngine> engine,
                     platform::media::ParticipantPtr participant);

// Connects `room` and publishes the captured tracks into it. False (logged) on any failure; the
// caller then leaves the room and stops the tracks.
QCoro::Task<bool> connectSubRoom(std::shared_ptr<platform::media::MediaRoom> room, QUrl serverUrl,
                                 QString token, CapturedTracks captured);

// Mutes the main room's microphone and camera, so that the main room does not hear the
// sub-room; returns what they were.
QCoro::Task<MainRoomDevices> muteMainRoomDevices(std::shared_ptr<platform::media::MediaRoom> main);

// What the main room takes over on the return: what the user has on in the sub-room, with the
// shared screen or window, or what was saved when there is no sub-room participant.
struct ReturnDevices {
    MainRoomDevices devices;
    std::optional<platform::media::ScreenShareCaptureOptions> share;
    bool fromSubRoom = false;
};
[[nodiscard]] ReturnDevices
devicesToRestore(const std::shared_ptr<platform::media::MediaRoom> &subRoom, MainRoomDevices saved);

// Gives the main room those devices as far as its permissions allow. A screen share keeps the
// sub-room's source: a shared window stays that window.
QCoro::Task<> restoreMainRoomDevices(std::shared_ptr<platform::media::MediaRoom> main,
                                     ReturnDevices wanted);

} // namespace kelvara::room
