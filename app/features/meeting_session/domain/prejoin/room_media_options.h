#pragma once

#include "platform/media/media_options.h"

#include <QString>

#include <memory>

namespace kelvara::room {

// The camera preview preset: 720p at 30 frames per second, at the given position and
// device ("" for the system's default), through the background filter when there is one.
[[nodiscard]] platform::media::CameraCaptureOptions
previewCameraOptions(platform::media::CameraPosition position, const QString &deviceId,
                     std::shared_ptr<platform::media::BackgroundFilter> filter);

// The options of every meeting room: the media defaults with the camera behind the filter.
[[nodiscard]] platform::media::RoomOptions
meetingRoomOptions(std::shared_ptr<platform::media::BackgroundFilter> filter);

// How every meeting room connects: nothing is received by itself, the subscription policy of
// the meeting page picks what is (remote cameras stay away while saving traffic).
[[nodiscard]] platform::media::ConnectOptions meetingConnectOptions();

// How a camera or microphone track of that room is published.
[[nodiscard]] platform::media::PublishOptions
publishOptionsFor(const platform::media::RoomOptions &room, platform::media::TrackSource source);

} // namespace kelvara::room
