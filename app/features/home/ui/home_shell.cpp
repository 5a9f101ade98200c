#include "features/home/ui/home_shell.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_layout_rules.h"
#include "features/home/domain/home_texts.h"
#include "features/home/ui/home_branch_stack.h"
#include "features/home/ui/home_shell_layout.h"
#include "features/home/ui/home_top_bar.h"
#include "features/home/ui/support_popup.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/pages/backgrounds.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {

HomeShell::HomeShell(AccountSession &session, HomeNavigation &navigation,
                     const std::vector<QWidget *> &branches, Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_navigation(navigation)
    , m_branches(new HomeBranchStack(branches))
    , m_about(new AboutBlock(m_parts.openDocument))
{
    setObjectName(u"homeShell"_s);
    setFocusPolicy(Qt::StrongFocus);
    m_topBar = new HomeTopBar(session, navigation, m_parts.makeMobileAppCard);
    m_sideMenu = new SideMenuTabs(navigation, m_parts.accountButton, m_parts.openSettings);
    m_sideMenu->setObjectName(u"sideMenu"_s);
    m_layers = new HomeShellLayout({.about = m_about,
                                    .content = m_branches,
                                    .topBar = m_topBar,
                                    .sideMenu = m_sideMenu,
                                    .actions = makeActions()});
    auto *background = new ui::AppBackground(true, this);
    m_veil = new ui::LoadingOverlayStack(m_layers, background);
    auto *inner = new QVBoxLayout(background);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_veil);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    showBranch(navigation.currentBranch());
    session.watch(this, [this](const models::AuthCubitState &state) { onSessionChanged(state); });
}

QWidget *HomeShell::makeActions()
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *myMeetings = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                                           ui::PriorityButtonStyle::primaryInvert),
                                    &ui::PriorityButton::setLabel, &HomeTexts::myMeetings);
    myMeetings->setObjectName(u"myMeetings"_s);
    myMeetings->setIconAsset(u"assets/new_icons/size20/ic_phone.svg"_s);
    myMeetings->setOnTap([this] { m_navigation.goToBranch(core::HomeTab::meetingsList, false); });
    row->addWidget(myMeetings);
    auto *support = ui::PriorityButton::iconOnly(
        u"assets/new_icons/size20/ic_headphones_with_microphone.svg"_s,
        ui::PriorityButtonSize::medium, ui::PriorityButtonStyle::primaryInvert);
    support->setObjectName(u"supportButton"_s);
    support->setOnTap([this] { openSupport(); });
    row->addWidget(support);
    return actions;
}

void HomeShell::openSupport()
{
    SupportPopup::show(window(), m_parts.makeSupportScreen);
}

void HomeShell::onSessionChanged(const models::AuthCubitState &state)
{
    if (m_parts.onGuestChanged)
        m_parts.onGuestChanged(models::isGuestSignedIn(state));
    const auto *signedOut = std::get_if<models::UnAuthenticated>(&state);
    if (!signedOut)
        return;
    if (m_parts.onSignedOut)
        m_parts.onSignedOut();
    m_navigation.replaceWith(u"authEnterName"_s, AuthEnterNameArgs{signedOut->isAccountNotExist});
}

void HomeShell::setBusy(bool busy)
{
    m_veil->setLoading(busy);
}

void HomeShell::setVersion(QString version)
{
    m_about->setVersion(std::move(version));
}

void HomeShell::showBranch(core::HomeTab tab)
{
    m_branches->setCurrentIndex(int(tab));
    m_layers->setTab(tab);
    m_sideMenu->refresh();
}

void HomeShell::showLocation(const QString &location)
{
    m_layers->setSideMenuShown(sideMenuShownAt(location));
}

void HomeShell::replaceBranchPage(core::HomeTab tab, QWidget *page)
{
    m_branches->replacePage(int(tab), page);
}

void HomeShell::keyPressEvent(QKeyEvent *event)
{
    // The shell never closes on a back request; it asks first.
    if (event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
        if (m_parts.confirmExitApp)
            m_parts.confirmExitApp();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kelvara::home
