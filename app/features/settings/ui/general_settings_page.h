#pragma once

#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/settings_page_base.h"
#include "features/settings/ui/settings_services.h"

namespace kelvara::settings {

// The language, the default layout and the view switches (the home-only ones only from home),
// and the log export.
class GeneralSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    GeneralSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                        const SettingsTexts &texts, QWidget *parent = nullptr);

private:
    void addDefaultLayout();
    void addLogExport(const SettingsServices &services);
};

} // namespace kelvara::settings
