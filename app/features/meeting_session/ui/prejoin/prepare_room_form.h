#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::ui {
class KitLabel;
class ConsentCheckboxRow;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class MeetingCountdown;

// What the form column shows.
struct PrepareFormView {
    bool waiting = false; // in the waiting room
    bool broadcast = false;
    QString meetingTitle;
    bool consentRequired = false;
    bool consentGiven = false;
    std::optional<QDateTime> startsAt; // set while the meeting is planned for later
    bool connectEnabled = false;
    bool connecting = false;
    friend bool operator==(const PrepareFormView &, const PrepareFormView &) = default;
};

// The pre-join form column, 428 wide: heading, title, the name field, the consent, the
// countdown and Connect (a disabled bar in the waiting room).
class PrepareRoomForm final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> connect;
        std::function<void()> toggleConsent;
        std::function<void()> countdownEnded;
    };

    PrepareRoomForm(QWidget *nameField, Actions actions, QWidget *parent = nullptr);
    void show(const PrepareFormView &view);

    QSize sizeHint() const override;

private:
    void applyTexts();
    void showConsent();
    void showCountdown();

    Actions m_actions;
    PrepareFormView m_view;
    ui::KitLabel *m_heading;
    ui::KitLabel *m_subtitle;
    QWidget *m_consentRow;
    ui::ConsentCheckboxRow *m_consent = nullptr;
    QWidget *m_countdownRow;
    MeetingCountdown *m_countdown = nullptr;
    ui::PriorityButton *m_connect;
};

} // namespace kelvara::room
