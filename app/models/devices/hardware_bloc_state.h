#pragma once

#include "base/values/fields.h"
#include "platform/media/media_device.h"
#include "platform/media/media_types.h"

#include <QList>

#include <optional>

namespace kelvara::models {

// The devices the machine has, the one chosen of each kind, the camera side and the speaker mute.
struct HardwareBlocState {
    platform::media::CameraPosition cameraPosition = platform::media::CameraPosition::Front;
    QList<platform::media::MediaDevice> audioOutputs;
    QList<platform::media::MediaDevice> audioInputs;
    QList<platform::media::MediaDevice> videoInputs;
    std::optional<platform::media::MediaDevice> selectedAudioOutput;
    std::optional<platform::media::MediaDevice> selectedAudioInput;
    std::optional<platform::media::MediaDevice> selectedVideoInput;
    bool isAudioOutputMuted = false;
};
KELVARA_FIELDS(HardwareBlocState, cameraPosition, audioOutputs, audioInputs, videoInputs,
               selectedAudioOutput, selectedAudioInput, selectedVideoInput, isAudioOutputMuted);

} // namespace kelvara::models
