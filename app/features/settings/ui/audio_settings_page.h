#pragma once

#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/settings_page_base.h"
#include "features/settings/ui/settings_services.h"

namespace kelvara::settings {

// The microphone and the speakers, the space-key switch and, from home, the microphone on entry.
class AudioSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    AudioSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                      const SettingsTexts &texts, QWidget *parent = nullptr);
};

} // namespace kelvara::settings
