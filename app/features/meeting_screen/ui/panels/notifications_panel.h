#pragma once

#include "features/meeting_screen/ui/panels/alerts_list.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PriorityButton;
class AppSwitch;
} // namespace kelvara::ui

namespace kelvara::room {

// The switch for the meeting's notifications: shows the setting and asks for it to flip.
[[nodiscard]] ui::AppSwitch *makeNotificationsSwitch(core::AppConfigHolder &settings,
                                                     std::function<void()> toggle,
                                                     QWidget *parent = nullptr);

// Who joined, waited, left or raised a hand, under a header with the title and the switch.
// It keeps to the bottom-left of its parent, above the control bar.
class NotificationsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{466, 532};
    static constexpr int kLeftMargin = 16;
    static constexpr int kBottomMargin = 116;

    NotificationsPanel(AlertsHolder &alerts, core::AppConfigHolder &settings,
                       std::function<void()> toggleNotifications, QWidget *parent);

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();
};

// The control bar's bell: opens the notifications panel over area, and closes it again.
[[nodiscard]] ui::PriorityButton *
makeNotificationsButton(QWidget *area, AlertsHolder &alerts, core::AppConfigHolder &settings,
                        std::function<void()> toggleNotifications);

} // namespace kelvara::room
