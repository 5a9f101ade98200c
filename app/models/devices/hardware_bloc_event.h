#pragma once

#include "base/values/fields.h"
#include "models/common/handle.h"
#include "platform/media/media_device.h"
#include "platform/media/media_types.h"

#include <variant>

// Held by handle only: models see no further into the media platform.
namespace kelvara::platform::media {
class LocalTrack;
} // namespace kelvara::platform::media

// Events of the media-device holder.
namespace kelvara::models {

namespace hardware_event {

struct SetSelectedAudioOutput {
    platform::media::MediaDevice audioOutput;
};
KELVARA_CASE(SetSelectedAudioOutput, "HardwareBlocEvent", "setSelectedAudioOutput", audioOutput);

struct SetSelectedAudioInput {
    platform::media::MediaDevice audioInput;
};
KELVARA_CASE(SetSelectedAudioInput, "HardwareBlocEvent", "setSelectedAudioInput", audioInput);

struct SetSelectedVideoInput {
    platform::media::MediaDevice videoInput;
};
KELVARA_CASE(SetSelectedVideoInput, "HardwareBlocEvent", "setSelectedVideoInput", videoInput);

// The track compares by identity.
struct SwitchCamera {
    Handle<platform::media::LocalTrack> localVideoTrack;
};
KELVARA_CASE(SwitchCamera, "HardwareBlocEvent", "switchCamera", localVideoTrack);

struct ToggleAudioOutputMute {
    bool enable = false;
};
KELVARA_CASE(ToggleAudioOutputMute, "HardwareBlocEvent", "toggleAudioOutputMute", enable);

struct ListenDeviceChange {};
KELVARA_CASE(ListenDeviceChange, "HardwareBlocEvent", "listenDeviceChange");

struct ListenPhoneCallState {};
KELVARA_CASE(ListenPhoneCallState, "HardwareBlocEvent", "listenPhoneCallState");

} // namespace hardware_event

using HardwareBlocEvent =
    std::variant<hardware_event::SetSelectedAudioOutput, hardware_event::SetSelectedAudioInput,
                 hardware_event::SetSelectedVideoInput, hardware_event::SwitchCamera,
                 hardware_event::ToggleAudioOutputMute, hardware_event::ListenDeviceChange,
                 hardware_event::ListenPhoneCallState>;

} // namespace kelvara::models
