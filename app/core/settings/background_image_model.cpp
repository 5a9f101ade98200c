#include "core/settings/background_image_model.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {

BackgroundImageModel defaultLightBackground()
{
    return {.bgPath = u"assets/background/desktop/light/bg_default_light.svg"_s,
            .shouldRepeat = true,
            .xBlurIntensity = std::nullopt,
            .yBlurIntensity = std::nullopt};
}

BackgroundImageModel defaultDarkBackground()
{
    return {.bgPath = u"assets/background/desktop/dark/bg_default_dark.svg"_s,
            .shouldRepeat = true,
            .xBlurIntensity = std::nullopt,
            .yBlurIntensity = std::nullopt};
}

} // namespace kelvara::core
