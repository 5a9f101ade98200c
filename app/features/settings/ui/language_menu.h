#pragma once

#include "features/settings/domain/settings_texts.h"

#include <QWidget>

namespace kelvara::core {
class AppConfigCubit;
}
namespace kelvara::ui {
class PopupMenuPanel;
}

namespace kelvara::settings {

// The flag shown beside a language, if it has one.
[[nodiscard]] std::optional<QString> languageFlag(const QString &code);

// A button with the stored language's flag and label that opens a menu of the supported
// languages, the stored one ticked; a choice changes the application's language.
class LanguageMenu final : public QWidget {
    Q_OBJECT
public:
    LanguageMenu(core::AppConfigCubit &settings, const SettingsTexts &texts,
                 QWidget *parent = nullptr);

    [[nodiscard]] ui::PopupMenuPanel *panel() const { return m_panel; }

private:
    ui::PopupMenuPanel *m_panel;
};

} // namespace kelvara::settings
