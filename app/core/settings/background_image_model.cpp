#include "core/settings/background_image_model.h"

#include "core/config/platform_flags.h"
#include "core/settings/background_choices.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

// The compact layouts ship their own cuts of the same pictures.
QString backgroundAsset(const QString &theme, const QString &name)
{
    const QString form = platformFlags().isCompactPlatform ? u"mobile"_s : u"desktop"_s;
    return u"assets/background/"_s + form + u'/' + theme + u'/' + name + u".svg"_s;
}

BackgroundImageModel picture(const QString &theme, const QString &name,
                             std::optional<double> blur = std::nullopt)
{
    return {.bgPath = backgroundAsset(theme, name),
            .shouldRepeat = false,
            .xBlurIntensity = blur,
            .yBlurIntensity = blur};
}

} // namespace

BackgroundImageModel defaultLightBackground()
{
    return {.bgPath = backgroundAsset(u"light"_s, u"bg_default_light"_s),
            .shouldRepeat = true,
            .xBlurIntensity = std::nullopt,
            .yBlurIntensity = std::nullopt};
}

BackgroundImageModel defaultDarkBackground()
{
    return {.bgPath = backgroundAsset(u"dark"_s, u"bg_default_dark"_s),
            .shouldRepeat = true,
            .xBlurIntensity = std::nullopt,
            .yBlurIntensity = std::nullopt};
}

QList<BackgroundImageModel> lightBackgroundChoices()
{
    QList<BackgroundImageModel> choices{defaultLightBackground()};
    for (int n = 1; n <= 5; ++n)
        choices.append(picture(u"light"_s, u"bg_light_"_s + QString::number(n)));
    return choices;
}

QList<BackgroundImageModel> darkBackgroundChoices()
{
    const bool compact = platformFlags().isCompactPlatform;
    return {defaultDarkBackground(),
            picture(u"dark"_s, u"bg_dark_1"_s),
            picture(u"dark"_s, u"bg_dark_2"_s),
            picture(u"dark"_s, compact ? u"bg_dark_48"_s : u"bg_dark_45"_s, 40),
            picture(u"dark"_s, u"bg_dark_4"_s),
            picture(u"dark"_s, u"bg_dark_5"_s)};
}

} // namespace kelvara::core
