#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"
#include "features/meeting_session/domain/values/alerts_values.h"

#include <QWidget>

class QVBoxLayout;

namespace kelvara {
class DelayTimer;
}

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

class AlertEntriesView;

using AlertsHolder = StateHolder<models::AlertsBlocState, models::AlertsBlocEvent>;

// The meeting's notifications: the cards, "No notifications", or a reminder that they are
// turned off (above the cards when there are some). While it is on screen everything listed
// counts as seen, also what comes in meanwhile. Its times move on while it is open: it wakes
// when the first of them reads differently, and sleeps while closed.
class AlertsList final : public QWidget {
    Q_OBJECT
public:
    AlertsList(AlertsHolder &alerts, core::AppConfigHolder &settings, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void markSeen();
    void scheduleTimes();

    AlertsHolder &m_alerts;
    core::AppConfigHolder &m_settings;
    QVBoxLayout *m_column;
    QWidget *m_turnedOff = nullptr;
    ui::KitLabel *m_empty;
    AlertEntriesView *m_entries;
    QWidget *m_filler;
    DelayTimer *m_times;
};

} // namespace kelvara::room
