/*
 * Maps an output quality to a full set of camera capture options in two steps: a private table
 * gives the numbers, and the public function spreads them over the options.
 */
#include "features/meeting_session/domain/prejoin/camera_quality_presets.h"

namespace kelvara::room {

using core::VideoOutputQuality;
using platform::media::CameraCaptureOptions;

namespace {

// Filled by position in the table below, so the order of these fields must match the order of its
// numbers.
struct Preset {
    int width;
    int height;
    int frameRate;
    int maxBitrate;
};

Preset presetOf(VideoOutputQuality quality)
{
    switch (quality) {
    case VideoOutputQuality::p1080:
        return {1920, 1080, 30, 3'000'000};
    case VideoOutputQuality::p720:
        return {1280, 720, 30, 1'700'000};
    case VideoOutputQuality::p480:
        return {640, 480, 20, 500'000};
    case VideoOutputQuality::p360:
        return {640, 360, 20, 450'000};
    case VideoOutputQuality::p240:
        return {320, 240, 15, 140'000};
    case VideoOutputQuality::p144:
        return {160, 90, 15, 90'000}; // the lowest preset is 16:9 too
    }
    // Reached for a value outside the enumerators; it falls back to the same numbers as p720.
    return {1280, 720, 30, 1'700'000};
}

} // namespace

CameraCaptureOptions cameraCaptureFor(VideoOutputQuality quality)
{
    const Preset preset = presetOf(quality);
    CameraCaptureOptions options;
    options.position = platform::media::CameraPosition::Front;
    options.resolution = {preset.width, preset.height};
    options.encoding = {preset.frameRate, preset.maxBitrate};
    // The same rate goes to the encoding and the capture limit: p480 gives 20 for both.
    options.maxCaptureFrameRate = preset.frameRate;
    options.autoFocus = true;
    options.autoExposure = true;
    options.processor = nullptr;
    return options;
}

} // namespace kelvara::room
