#pragma once

#include "features/settings/ui/settings_services.h"

#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace kelvara::settings {

inline const QString kAppSettingsRoute = QStringLiteral("appSettingsPageName");
inline const QString kGeneralSettingsRoute = QStringLiteral("generalSettingsPageName");
inline const QString kRoomLayoutSettingsRoute = QStringLiteral("roomLayoutSettingsPageName");
inline const QString kOutputQualitySettingsRoute = QStringLiteral("outputVideoQualitySettingsName");
inline const QString kAudioSettingsRoute = QStringLiteral("audioSettingsPageName");
inline const QString kVideoSettingsRoute = QStringLiteral("videoSettingsPageName");
inline const QString kAppInfoRoute = QStringLiteral("appInfoPageName");

// The output quality page's argument: opened from a meeting, a new quality restarts its
// cameras instead of being stored.
struct VideoQualitySettingsArgs {
    bool fromMeeting = false;
};

// Opens another page of the compact settings by its route name.
using OpenSettingsRoute = std::function<void(const QString &route, std::any arguments)>;

// The page of a compact settings route: the settings list (the branch's top, without Back)
// or one topic. Every change is stored at once.
[[nodiscard]] QWidget *makeCompactSettingsPage(const QString &route, const std::any &arguments,
                                               const SettingsServices &services,
                                               const OpenSettingsRoute &open,
                                               std::function<void()> back);

} // namespace kelvara::settings
