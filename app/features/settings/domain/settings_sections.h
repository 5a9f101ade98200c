#pragma once

#include "core/settings/app_config_enums.h"
#include "features/settings/domain/settings_texts.h"

#include <QString>

#include <vector>

namespace kelvara::settings {

struct SettingsSectionEntry {
    core::SettingsOption section;
    QString iconAsset;
    QString label;
};

// The window's sections in their order: the virtual background only on the other desktop
// platform, the information only from home.
[[nodiscard]] std::vector<SettingsSectionEntry>
settingsSections(core::SettingsFrom origin, bool otherDesktopPlatform, const SettingsTexts &texts);

// What the pages are told about where the window was opened.
struct SettingsPageFlags {
    bool openedFromHome = false;
    bool persistChanges = false; // off in a meeting: its changes hold for the process only
};
[[nodiscard]] SettingsPageFlags pageFlagsFor(core::SettingsFrom origin);

// The languages offered, in order, and a language's label in the shown texts' language.
[[nodiscard]] const std::vector<QString> &supportedLanguages();
[[nodiscard]] QString languageLabel(const QString &code, const SettingsTexts &texts);

// The output qualities in the order they are offered.
inline constexpr core::VideoOutputQuality kOutputQualities[] = {
    core::VideoOutputQuality::p1080, core::VideoOutputQuality::p720,
    core::VideoOutputQuality::p480,  core::VideoOutputQuality::p360,
    core::VideoOutputQuality::p240,  core::VideoOutputQuality::p144};

// "1080p" ... "144p"; the default one as "By default (1080p)".
[[nodiscard]] QString qualityLabel(core::VideoOutputQuality quality, const SettingsTexts &texts);

} // namespace kelvara::settings
