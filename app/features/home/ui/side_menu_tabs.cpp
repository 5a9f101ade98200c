/*
 * Builds a column of round buttons and keeps the selected one in step with the router's current
 * branch. A tap on a tab goes through open(), which either switches the branch or opens the
 * settings popup, and then refresh() works out the selection afresh. While the popup is open,
 * m_settingsOpen overrides the branch. The widget also masks itself down to its buttons, and
 * renews that mask whenever its size or layout changes.
 */
#include "features/home/ui/side_menu_tabs.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "models/feedback/feedback_page_args.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {

SideMenuIconButton::SideMenuIconButton(QString iconAsset, std::function<void()> onTap,
                                       QWidget *parent)
    : ui::KitControl(parent)
    , m_asset(std::move(iconAsset))
{
    setFixedSize(48, 48);
    setOnTap(std::move(onTap));
    auto *icon = new ui::SvgIcon(m_asset, {}, 24, this);
    // The tint is worked out from m_selected when asked for, so a change of selection needs a
    // repaint, not a new icon.
    icon->setTintFrom([this](const QWidget *w) {
        return m_selected ? ui::appColorsOf(w).white : ui::appUiColorsOf(w).textSecondary;
    });
    // Without this the icon would take the presses meant for the button under it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->move(12, 12);
}

void SideMenuIconButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
    // The icon is a child widget with its own painting, and its tint depends on the selection too.
    for (auto *child : findChildren<QWidget *>())
        child->update();
}

void SideMenuIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? ui::appColorsOf(this).accentViolet
                                : ui::appColorsOf(this).backgroundMuted);
    painter.drawEllipse(QRectF(rect()));
}

QPainterPath SideMenuIconButton::focusRingShape() const
{
    // Half the width as the radius, 24 for the 48-pixel square, makes the ring a circle.
    return ui::focusRingRect(QRectF(rect()), width() / 2.0);
}

SideMenuTabs::SideMenuTabs(HomeNavigation &navigation, QWidget *accountButton,
                           OpenSettings openSettings, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_openSettings(std::move(openSettings))
{
    setObjectName(u"sideMenuTabs"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 24, 24);
    column->setSpacing(8);
    // This stretch and the one after the feedback button share the free height, which centres the
    // buttons and leaves the account button at the bottom.
    column->addStretch();
    // The order is a rule: tab() uses the enum's value as an index, and refresh() and open() use
    // fixed positions with the gear at 2.
    const std::pair<core::HomeTab, QString> tabs[] = {
        {core::HomeTab::meetings, ui::KelvaraIcons::icon_phone.asset()},
        {core::HomeTab::calendar, ui::KelvaraIcons::icon_calendar.asset()},
        {core::HomeTab::settings, ui::KelvaraIcons::icon_gear.asset()},
    };
    const char *names[] = {"meetingsTab", "calendarTab", "settingsTab"};
    for (std::size_t i = 0; i < 3; ++i) {
        const core::HomeTab tab = tabs[i].first;
        m_tabs[i] = new SideMenuIconButton(
            tabs[i].second, [this, tab] { open(tab); }, this);
        m_tabs[i]->setObjectName(QLatin1StringView(names[i]));
        column->addWidget(m_tabs[i]);
    }
    // Feedback from the home has no meeting.
    auto *feedback = new SideMenuIconButton(
        u"assets/new_icons/size24/ic_bubble_text.svg"_s,
        [this] {
            m_navigation.push(u"feedbackPageName"_s,
                              models::FeedbackPageArgs{{}, models::FeedbackContext::menu});
        },
        this);
    feedback->setObjectName(u"leaveFeedback"_s);
    localizeText(feedback, &QWidget::setToolTip, &HomeTexts::leaveFeedback);
    column->addWidget(feedback);
    column->addStretch();
    // The account button is optional; when given, it becomes a child of the menu and so counts in
    // the mask.
    if (accountButton) {
        accountButton->setParent(this);
        column->addWidget(accountButton);
    }
    refresh();
}

bool SideMenuTabs::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Both come after the layout has placed the buttons.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        takePointerOverButtonsOnly();
    return handled;
}

void SideMenuTabs::takePointerOverButtonsOnly()
{
    // Runs any pending layout first, so that the geometries read below are current.
    if (auto *column = layout())
        column->activate();
    // A little around each button keeps its focus ring drawn.
    constexpr int kRing = 3;
    QRegion buttons;
    // Only direct children have geometry in this widget's coordinates. isHidden() rather than
    // isVisible() also counts buttons while the menu itself isn't shown yet. A 48-pixel button at
    // (16, 100) adds a 54-pixel square at (13, 97).
    for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            buttons += child->geometry().adjusted(-kRing, -kRing, kRing, kRing);
    // An empty region would remove the mask and let the whole menu take the pointer, so a single
    // pixel stands in for it.
    setMask(buttons.isEmpty() ? QRegion(0, 0, 1, 1) : buttons);
}

SideMenuIconButton *SideMenuTabs::tab(core::HomeTab tab) const
{
    return m_tabs[std::size_t(tab)];
}

void SideMenuTabs::refresh()
{
    const core::HomeTab current = m_navigation.currentBranch();
    m_tabs[0]->setSelected(!m_settingsOpen && current == core::HomeTab::meetings);
    m_tabs[1]->setSelected(!m_settingsOpen && current == core::HomeTab::calendar);
    m_tabs[2]->setSelected(m_settingsOpen || current == core::HomeTab::settings);
}

void SideMenuTabs::open(core::HomeTab tab)
{
    // Without a settings popup the settings are a branch like the others.
    if (tab != core::HomeTab::settings || !m_openSettings) {
        // The second argument is true when the tab tapped is already the current one.
        m_navigation.goToBranch(tab, m_navigation.currentBranch() == tab);
        refresh();
        return;
    }
    // A second tap on the gear while the popup is open must not open another.
    if (m_settingsOpen)
        return;
    // Set before the call: if the callback ran at once, setting it afterwards would leave the gear
    // selected for good.
    m_settingsOpen = true;
    refresh();
    // The menu may be destroyed before the popup closes; the callback then does nothing.
    QPointer<SideMenuTabs> self(this);
    m_openSettings(m_tabs[2], [self] {
        if (!self)
            return;
        self->m_settingsOpen = false;
        self->refresh();
    });
}

} // namespace kelvara::home
