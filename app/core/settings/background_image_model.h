#pragma once

#include "base/values/fields.h"

#include <QString>

#include <optional>

namespace kelvara::core {

// The app's own background picture: a pattern tiled over the window, or a picture that
// covers it, optionally blurred.
struct BackgroundImageModel {
    QString bgPath; // asset path
    bool shouldRepeat = false;
    std::optional<double> xBlurIntensity;
    std::optional<double> yBlurIntensity;
};
KELVARA_FIELDS(BackgroundImageModel, bgPath, shouldRepeat, xBlurIntensity, yBlurIntensity);
KELVARA_JSON_DEFAULTS(BackgroundImageModel, shouldRepeat);

[[nodiscard]] BackgroundImageModel defaultLightBackground();
[[nodiscard]] BackgroundImageModel defaultDarkBackground();

} // namespace kelvara::core
