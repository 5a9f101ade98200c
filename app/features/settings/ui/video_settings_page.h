#pragma once

#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/settings_page_base.h"
#include "features/settings/ui/settings_services.h"

namespace kelvara::settings {

// The camera, the output quality (applied to the meeting's camera when opened from one) and,
// from home, the camera on entry.
class VideoSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    VideoSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                      const SettingsTexts &texts, QWidget *parent = nullptr);

private:
    void addQuality(const SettingsServices &services, bool persist);
};

} // namespace kelvara::settings
