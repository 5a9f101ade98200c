#pragma once

#include "features/home/domain/account_session.h"
#include "features/home/domain/home_navigation.h"
#include "features/home/ui/side_menu_tabs.h"

#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

namespace kelvara::ui {
class LoadingOverlayStack;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::home {

class HomeTopBar;

// The root of the signed-in home: top bar, side menu and the current branch, with a veil
// while a meeting is being created or connected. Every sign-out leads to the name entry;
// a back request asks before the application closes.
class HomeShell final : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QWidget *accountButton = nullptr;               // SideMenuItemWrap
        SideMenuTabs::OpenSettings openSettings;        // the settings popup
        std::function<QWidget *()> makeMobileAppCard;   // the "Mobile app" card
        std::function<void()> onSignedOut;              // closes the support chat connection
        std::function<void()> confirmExitApp;           // a back request reached the shell
        std::function<void(bool guest)> onGuestChanged; // keeps the account button in step
    };

    HomeShell(AccountSession &session, HomeNavigation &navigation,
              const std::vector<QWidget *> &branches, Parts parts, QWidget *parent = nullptr);

    void setBusy(bool busy); // creating or connecting a meeting
    // The router switched branches.
    void showBranch(core::HomeTab tab);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSessionChanged(const models::AuthCubitState &state);
    void placeMyMeetings(); // 32 px from the right, 24 from the bottom

    Parts m_parts;
    HomeNavigation &m_navigation;
    HomeTopBar *m_topBar;
    SideMenuTabs *m_sideMenu;
    QStackedWidget *m_branches;
    ui::LoadingOverlayStack *m_veil;
    ui::PriorityButton *m_myMeetings; // over the branch, at the bottom right
};

} // namespace kelvara::home
