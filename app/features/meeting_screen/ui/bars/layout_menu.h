#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class AppSwitch;
class PopupMenuPanel;
} // namespace kelvara::ui

namespace kelvara::room {

// The stage's layout as the app bar offers it: a button with the layout's icon and label
// opening Speaker, Standard and Extended, and the traffic-saving switch, which leaves the menu
// open.
class LayoutMenu final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(core::RoomLayoutType)> chooseLayout;
        std::function<void()> toggleSaveTraffic;
    };
    LayoutMenu(core::AppConfigHolder &settings, Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] ui::PopupMenuPanel *panel() const { return m_panel; }

private:
    void show(const core::AppConfigState &settings);
    QWidget *makeTrigger(bool open) const;
    QWidget *makeTrafficRow();

    Actions m_actions;
    core::RoomLayoutType m_layout;
    bool m_saveTraffic;
    ui::PopupMenuPanel *m_panel;
    QPointer<ui::AppSwitch> m_trafficSwitch;
};

} // namespace kelvara::room
