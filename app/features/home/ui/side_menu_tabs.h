#pragma once

#include "features/home/domain/home_navigation.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QWidget>

#include <array>
#include <functional>

namespace kelvara::home {

// A circular icon button of the side menu, filled while selected.
class SideMenuIconButton final : public ui::KitControl {
    Q_OBJECT
public:
    SideMenuIconButton(QString iconAsset, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_asset;
    bool m_selected = false;
};

// The vertical menu at the left edge: meetings, calendar and settings, then the account
// button. While the settings popup is open the gear alone is selected. The menu is wider than
// the narrow window's content indent: outside its buttons the pointer reaches the content.
class SideMenuTabs final : public QWidget {
    Q_OBJECT
public:
    // openSettings shows the settings popup anchored to the gear and calls done once it closed;
    // without one the gear shows the settings branch.
    using OpenSettings = std::function<void(QWidget *gear, std::function<void()> done)>;

    SideMenuTabs(HomeNavigation &navigation, QWidget *accountButton, OpenSettings openSettings,
                 QWidget *parent = nullptr);
    SideMenuIconButton *tab(core::HomeTab tab) const;
    // The router switched branches.
    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    void open(core::HomeTab tab);
    void takePointerOverButtonsOnly();

    HomeNavigation &m_navigation;
    OpenSettings m_openSettings;
    std::array<SideMenuIconButton *, 3> m_tabs{};
    bool m_settingsOpen = false;
};

} // namespace kelvara::home
