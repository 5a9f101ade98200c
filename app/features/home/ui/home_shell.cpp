#include "features/home/ui/home_shell.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "features/home/ui/home_top_bar.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/pages/backgrounds.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {

HomeShell::HomeShell(AccountSession &session, HomeNavigation &navigation,
                     const std::vector<QWidget *> &branches, Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_navigation(navigation)
    , m_branches(new QStackedWidget)
{
    setObjectName(u"homeShell"_s);
    setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = new HomeTopBar(session, navigation, m_parts.makeMobileAppCard, content);
    m_topBar->setObjectName(u"homeTopBar"_s);
    column->addWidget(m_topBar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_sideMenu = new SideMenuTabs(navigation, m_parts.accountButton, m_parts.openSettings, content);
    m_sideMenu->setObjectName(u"sideMenu"_s);
    row->addWidget(m_sideMenu);
    for (QWidget *branch : branches)
        m_branches->addWidget(branch);
    row->addWidget(m_branches, 1);
    column->addLayout(row, 1);
    m_myMeetings = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                          ui::PriorityButtonStyle::primaryInvert, content);
    m_myMeetings->setObjectName(u"myMeetings"_s);
    m_myMeetings->setIconAsset(u"assets/new_icons/size20/ic_phone.svg"_s);
    m_myMeetings->setOnTap([this] { m_navigation.goToBranch(core::HomeTab::meetingsList, false); });
    localizeText(m_myMeetings, &ui::PriorityButton::setLabel, &HomeTexts::myMeetings);
    content->installEventFilter(this);
    m_veil = new ui::LoadingOverlayStack(content, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_veil);
    showBranch(navigation.currentBranch());
    session.watch(this, [this](const models::AuthCubitState &state) { onSessionChanged(state); });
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

void HomeShell::showBranch(core::HomeTab tab)
{
    const int index = int(tab);
    if (index < m_branches->count())
        m_branches->setCurrentIndex(index);
    m_sideMenu->refresh();
}

bool HomeShell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_myMeetings->parentWidget() && event->type() == QEvent::Resize)
        placeMyMeetings();
    return QWidget::eventFilter(watched, event);
}

void HomeShell::placeMyMeetings()
{
    QWidget *content = m_myMeetings->parentWidget();
    const QSize size = m_myMeetings->sizeHint();
    m_myMeetings->setGeometry(content->width() - 32 - size.width(),
                              content->height() - 24 - size.height(), size.width(), size.height());
    m_myMeetings->raise();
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
