#pragma once

#include "features/home/domain/account_session.h"
#include "features/home/domain/home_navigation.h"
#include "features/home/ui/about_block.h"
#include "features/home/ui/side_menu_tabs.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace kelvara::ui {
class LoadingOverlayStack;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::home {

class HomeBranchStack;
class HomeShellLayout;
class HomeTopBar;

// The root of the signed-in home: every branch page with its indent, the top bar, the side
// menu, the about block and the bottom actions, with a veil while a meeting is being created or
// connected. Every sign-out leads to the name entry; a back request asks before the application
// closes.
class HomeShell final : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QWidget *accountButton = nullptr;               // SideMenuItemWrap
        SideMenuTabs::OpenSettings openSettings;        // the settings popup
        std::function<QWidget *()> makeMobileAppCard;   // the "Mobile app" card
        std::function<QWidget *()> makeSupportScreen;   // none while no support chat runs
        AboutBlock::OpenDocument openDocument;          // the legal documents
        std::function<void()> onSignedOut;              // closes the support chat connection
        std::function<void()> confirmExitApp;           // a back request reached the shell
        std::function<void(bool guest)> onGuestChanged; // keeps the account button in step
    };

    // branches: one page per home tab, in the tabs' order.
    HomeShell(AccountSession &session, HomeNavigation &navigation,
              const std::vector<QWidget *> &branches, Parts parts, QWidget *parent = nullptr);

    void setBusy(bool busy); // creating or connecting a meeting
    void setVersion(QString version);
    // The router switched branches.
    void showBranch(core::HomeTab tab);
    // The router moved inside the shell: the side menu follows the depth of the location.
    void showLocation(const QString &location);
    // A branch shows another of its pages; the one it showed goes.
    void replaceBranchPage(core::HomeTab tab, QWidget *page);

    [[nodiscard]] HomeBranchStack *branches() const { return m_branches; }
    [[nodiscard]] HomeShellLayout *layers() const { return m_layers; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onSessionChanged(const models::AuthCubitState &state);
    QWidget *makeActions();
    void openSupport();

    Parts m_parts;
    HomeNavigation &m_navigation;
    HomeTopBar *m_topBar;
    SideMenuTabs *m_sideMenu;
    HomeBranchStack *m_branches;
    AboutBlock *m_about;
    HomeShellLayout *m_layers;
    ui::LoadingOverlayStack *m_veil;
};

} // namespace kelvara::home
