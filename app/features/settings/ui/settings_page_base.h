#pragma once

#include "core/settings/app_config_state.h"
#include "features/settings/domain/settings_texts.h"

#include <QScrollArea>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kelvara::core {
class AppConfigCubit;
}
namespace kelvara::ui {
class AppSwitch;
}

namespace kelvara::settings {

// A settings page: a scrolling column inset 24 left and right, whose controls follow every
// settings state (the pages keep no state of their own).
class SettingsPageBase : public QScrollArea {
    Q_OBJECT
public:
    SettingsPageBase(core::AppConfigCubit &settings, const SettingsTexts &texts,
                     QWidget *parent = nullptr);

protected:
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }
    [[nodiscard]] const SettingsTexts &texts() const { return m_texts; }
    [[nodiscard]] core::AppConfigCubit &settings() const { return m_settings; }
    void follow(std::function<void(const core::AppConfigState &)> apply);
    // Called last by each page: applies the current state and every later one.
    void startFollowing();
    // A switch row named `name` showing `read` of the state.
    ui::AppSwitch *addSwitch(const QString &name, const QString &title,
                             const std::optional<QString> &subtitle,
                             const std::optional<QString> &icon,
                             bool (*read)(const core::AppConfigState &),
                             std::function<void()> onChange);
    // The language drop-down: the supported languages and a stored unsupported one.
    void addLanguage();
    // The heading "Application theme" and a radio row per mode; a choice is stored.
    void addThemeChoice();
    // The General, Audio and Video rows, each opening its page's route.
    struct TopicRoutes {
        QString general;
        QString audio;
        QString video;
    };
    void addTopicRows(const TopicRoutes &routes, const std::function<void(const QString &)> &open);

private:
    core::AppConfigCubit &m_settings;
    const SettingsTexts &m_texts;
    QVBoxLayout *m_column;
    std::vector<std::function<void(const core::AppConfigState &)>> m_followers;
};

} // namespace kelvara::settings
