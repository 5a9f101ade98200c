/*
 * Builds a floating panel with a header switch and an alert list, and the bell button that shows
 * and hides it. The switch never settles its own state: a flip calls the toggle callback, and the
 * watched setting sets the value shown. The bell creates the panel on the first tap and then keeps
 * it, hidden or shown. Each show or hide emits shownChanged, which sends the bell through showBell
 * again, so the button follows the panel whoever closed it.
 */
#include "features/meeting_screen/ui/panels/notifications_panel.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

// The design system's switch, as every switch of the meeting screen.
ui::AppSwitch *makeNotificationsSwitch(core::AppConfigHolder &settings,
                                       std::function<void()> toggle, QWidget *parent)
{
    auto *toggler = new ui::AppSwitch(settings.state().notificationsEnabled, parent);
    toggler->setObjectName(u"notificationsSwitch"_s);
    // The value the switch reports is dropped, since the callback asks for a flip and not for a
    // given state. An empty callback makes the tap a no-op here.
    toggler->setOnChanged([toggle = std::move(toggle)](bool) {
        if (toggle)
            toggle();
    });
    settings.watch(toggler, [toggler](const core::AppConfigState &state) {
        toggler->setValue(state.notificationsEnabled);
    });
    return toggler;
}

// The parent must not be null: the panel filters its events and measures its height from the
// constructor on. The alerts and settings are taken by reference and not owned.
NotificationsPanel::NotificationsPanel(AlertsHolder &alerts, core::AppConfigHolder &settings,
                                       std::function<void()> toggleNotifications, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"notificationsPanel"_s);
    setFixedSize(kSize);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    title->setObjectName(u"notificationsTitle"_s);
    localizeText(title, &ui::KitLabel::setText, &MeetingScreenTexts::notifications);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->addWidget(title, 1);
    header->addWidget(makeNotificationsSwitch(settings, std::move(toggleNotifications), this));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(new ui::ListDivider);
    column->addWidget(new AlertsList(alerts, settings, this), 1);
    // A child gets no event when its parent resizes, so the panel listens in on the parent. The
    // place() call after it sets the first position, before any resize has come.
    parent->installEventFilter(this);
    place();
}

// Only watches: the result comes from the base class, so the parent still handles its own resize.
bool NotificationsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// Works from the parent's bottom edge. In a parent 900 high the top lands at 900 - 116 - 532 =
// 252; below a height of 648 it turns negative and the top of the panel is cut off.
void NotificationsPanel::place()
{
    move(kLeftMargin, parentWidget()->height() - kBottomMargin - height());
}

// Hooking the event instead of the callers catches every way the panel can appear, setVisible from
// the bell included.
void NotificationsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shownChanged(true);
}

void NotificationsPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Q_EMIT shownChanged(false);
}

void NotificationsPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::appUiColorsOf(this).backgroundRaised);
    painter.drawRoundedRect(rect(), 16, 16);
}

namespace {

// Shared by the tap handler and the shownChanged connection, which outlive the call that made
// them. The guarded pointers turn null when their widgets are destroyed; the two plain ones are
// not guarded, so both holders must outlive the button's use.
struct Bell {
    QPointer<QWidget> area;
    AlertsHolder *alerts;
    core::AppConfigHolder *settings;
    std::function<void()> toggleNotifications;
    QPointer<NotificationsPanel> panel{};
};

// Redraws the button and replaces its tap handler. The handler keeps `open` by value, so this must
// run after every change of visibility: a tap with open = false shows the panel, shownChanged
// leads back here, and the new handler holds true, so the next tap hides it.
void showBell(ui::PriorityButton *button, const std::shared_ptr<Bell> &bell)
{
    const bool open = bell->panel && bell->panel->isVisible();
    showControlBarButton(
        button, {.iconAsset = u"assets/new_icons/size20/ic_bell.svg"_s,
                 .label = textsOf<MeetingScreenTexts>(button).notifications,
                 .onTap =
                     [button, bell, open] {
                         if (!bell->area)
                             return;
                         if (!bell->panel) {
                             // Connected before the first setVisible, so that even the first
                             // opening reaches the bell. The area owns the panel; if the panel is
                             // destroyed, the next tap builds another.
                             bell->panel =
                                 new NotificationsPanel(*bell->alerts, *bell->settings,
                                                        bell->toggleNotifications, bell->area);
                             // Closed elsewhere too (Esc): the bell follows.
                             QObject::connect(bell->panel, &NotificationsPanel::shownChanged,
                                              button, [button, bell] { showBell(button, bell); });
                         }
                         bell->panel->setVisible(!open);
                         bell->panel->raise();
                     },
                 .active = open});
}

} // namespace

ui::PriorityButton *makeNotificationsButton(QWidget *area, AlertsHolder &alerts,
                                            core::AppConfigHolder &settings,
                                            std::function<void()> toggleNotifications)
{
    auto *button = makeControlBarButton(u"notificationsButton"_s, nullptr);
    auto bell =
        std::make_shared<Bell>(Bell{area, &alerts, &settings, std::move(toggleNotifications)});
    // A new language goes through showBell as well, which reads the label afresh and keeps the
    // active state in step with the panel.
    onLanguageChange(button, [button, bell] { showBell(button, bell); });
    return button;
}

} // namespace kelvara::room
