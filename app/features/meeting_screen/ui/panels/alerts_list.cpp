/*
 * Draws the notifications from two holders, the alerts and the settings, and reports them as seen
 * while the list is visible. Changes in either holder, showing, a language change and the timer
 * all lead to rebuild, which does nothing while hidden and ends by arming the timer again. The
 * timer is single-shot, so this loop through rebuild is what keeps the relative times moving;
 * hiding stops it and showing starts it anew.
 */
#include "features/meeting_screen/ui/panels/alerts_list.h"

#include "base/time/delay_timer.h"
#include "base/time/wall_clock.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/panels/alert_entries_view.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/info_tiles.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace kelvara::room {

AlertsList::AlertsList(AlertsHolder &alerts, core::AppConfigHolder &settings, QWidget *parent)
    : QWidget(parent)
    , m_alerts(alerts)
    , m_settings(settings)
    , m_column(new QVBoxLayout(this))
    , m_empty(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
    , m_entries(new AlertEntriesView(this))
    , m_filler(new QWidget(this))
    , m_times(new DelayTimer(this))
{
    m_times->setObjectName(u"alertTimes"_s);
    m_times->setSingleShot(true);
    connect(m_times, &DelayTimer::timeout, this, &AlertsList::rebuild);
    setObjectName(u"alertsList"_s);
    m_empty->setObjectName(u"noAlerts"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(16);
    m_column->addWidget(m_empty, 1);
    m_column->addWidget(m_entries, 1);
    m_column->addWidget(m_filler, 1);
    m_settings.watch(this, [this](const core::AppConfigState &) { rebuild(); });
    m_alerts.watch(this, [this](const models::AlertsBlocState &state) {
        rebuild();
        if (!state.seen)
            markSeen();
    });
}

void AlertsList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Also catches up with changes of state, settings or language that rebuild skipped while the
    // list was hidden.
    rebuild(); // the times are read again each time the list is opened
    markSeen();
}

void AlertsList::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_times->stop();
}

void AlertsList::scheduleTimes()
{
    // Every text changes on a whole minute after its entry; the soonest such minute wakes it.
    constexpr qint64 minute = 60'000;
    const qint64 now = wallClockNow().toMSecsSinceEpoch();
    std::optional<qint64> next;
    for (const models::AlertEntity &alert : m_alerts.state().alerts) {
        // An entry stamped ahead of the clock counts as zero minutes old rather than giving a
        // negative age.
        const qint64 elapsed = std::max<qint64>(0, now - alert.timestamp);
        // The result is later than now even on a whole minute. An entry 150,000 ms old is due at
        // 180,000 ms, in 30 seconds; one exactly 120,000 ms old is also due at 180,000.
        const qint64 at = alert.timestamp + (elapsed / minute + 1) * minute;
        next = std::min(next.value_or(at), at);
    }
    if (!next) {
        m_times->stop();
        return;
    }
    m_times->setInterval(std::chrono::milliseconds(std::max<qint64>(1, *next - now)));
    m_times->start();
}

void AlertsList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

// The check of seen keeps the watcher from sending the event again once the state it brings about
// has arrived.
void AlertsList::markSeen()
{
    if (isVisible() && !m_alerts.state().seen)
        m_alerts.add(models::alerts_event::SeenAlerts{});
}

void AlertsList::rebuild()
{
    if (!isVisible())
        return;
    const QList<models::AlertEntity> &alerts = m_alerts.state().alerts;
    const bool enabled = m_settings.state().notificationsEnabled;
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    // The reminder is made afresh each time, so its text and accent colour follow the current
    // language, theme and alerts. Deleting the widget also takes it out of the column.
    delete m_turnedOff;
    m_turnedOff = nullptr;
    if (!enabled) {
        const QString text =
            alerts.isEmpty() ? texts.notificationsOffNothingHere : texts.notificationsOffNoNew;
        m_turnedOff = new ui::AccentInfoCard(ui::appUiColorsOf(this).accent,
                                             texts.turnOnNotifications, text, this);
        m_turnedOff->setObjectName(u"notificationsOff"_s);
        m_column->insertWidget(0, m_turnedOff, 0, Qt::AlignTop);
        // A child made after its parent is already on screen starts hidden.
        m_turnedOff->show();
    }
    m_empty->setText(texts.noNotifications);
    // Exactly one of the label, the entries and the filler is visible, and that one takes the
    // stretch: the label when empty and enabled, the entries when there are alerts, the filler
    // when empty and turned off.
    m_empty->setVisible(alerts.isEmpty() && enabled);
    m_entries->setVisible(!alerts.isEmpty());
    // An empty list is not passed on: the view is only hidden and keeps its former cards until
    // alerts come again.
    if (!alerts.isEmpty())
        m_entries->showAlerts(alerts);
    // Alone, the reminder keeps to the top.
    m_filler->setVisible(alerts.isEmpty() && !enabled);
    scheduleTimes();
}

} // namespace kelvara::room
