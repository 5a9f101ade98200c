#pragma once

#include "base/language.h"
#include "features/meetings/state/schedule_meeting_bloc.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLineEdit;

namespace kelvara::ui {
class AppDropdown;
class AppSwitch;
class AppTextField;
class KitLabel;
class LabeledCheckbox;
class LabeledRadio;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// Who plans the meeting, read when it is sent.
struct ScheduleOwner {
    QString userId;               // empty without a profile
    std::optional<QString> email; // invited too
};

// What the form is opened with and may use.
struct ScheduleSetup {
    models::MeetingRoomType kind = models::MeetingRoomType::allOnScreen;
    QString initialName;
    bool isSignedInWithZq = false;
    std::function<bool(const QString &)> isFeatureEnabled = [](const QString &) { return true; };
    std::function<ScheduleOwner()> owner = [] { return ScheduleOwner{}; };
    std::function<void(const models::ScheduledMeetingResult &)> onScheduled = [](const auto &) {};
    std::function<void()> onBack{}; // "Back" is shown only with it (a broadcast's first page)
};

// The scheduling form of a planned meeting or broadcast over its own holder: name, description,
// time range, all day, repetition, invited e-mails, access type and waiting room. Scheduled,
// it hands the planned meeting to onScheduled.
class ScheduleMeetingDialog final : public QWidget {
    Q_OBJECT
public:
    ScheduleMeetingDialog(std::shared_ptr<ScheduleMeetingBloc> bloc, ScheduleSetup setup,
                          QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *timeRow();
    QWidget *repeatSection();
    QWidget *participantsBlock();
    QWidget *typeBlock();
    void pickStartDate();
    void pickEndDate();
    void pickUntilDate();
    void commitEmail();
    void submit();
    void render(const models::ScheduleMeetingState &state);
    void renderRange(const std::optional<models::DateTimeRange> &range);
    void renderRepeat(const models::ScheduleMeetingState &state);
    void renderTypes(models::ScheduleMeetingType chosen);
    void renderEmails();
    void renderTexts();
    void send(const models::ScheduleMeetingEvent &event);

    std::shared_ptr<ScheduleMeetingBloc> m_bloc;
    ScheduleSetup m_setup;
    std::optional<models::DateTimeRange> m_shownRange;
    std::optional<QString> m_nameError;
    bool m_wasAllDay = false;
    QWidget *m_body = nullptr;
    ui::KitLabel *m_title;
    ui::KitLabel *m_subtitle;
    ui::AppTextField *m_name;
    ui::PriorityButton *m_addDescription;
    ui::AppTextField *m_description;
    ui::AppDropdown *m_startTime = nullptr;
    ui::AppDropdown *m_endTime = nullptr;
    ui::AppTextField *m_startDate = nullptr;
    ui::AppTextField *m_endDate = nullptr;
    ui::KitLabel *m_timeError = nullptr;
    ui::LabeledCheckbox *m_allDay;
    ui::LabeledCheckbox *m_repeat;
    QWidget *m_repeatSection = nullptr;
    QBoxLayout *m_dayChips = nullptr;
    ui::LabeledCheckbox *m_weekdays = nullptr;
    QBoxLayout *m_durationRadios = nullptr;
    ui::AppTextField *m_untilDate = nullptr;
    QBoxLayout *m_emailChips = nullptr;
    ui::AppTextField *m_email = nullptr;
    QBoxLayout *m_typeRow = nullptr;
    std::optional<std::pair<models::ScheduleMeetingType, Language>> m_typesShownFor;
    std::optional<std::pair<bool, Language>> m_durationShownFor;
    bool m_reported = false;
    ui::AppSwitch *m_waitingRoom = nullptr;
    ui::PriorityButton *m_submit;
    QStringList m_startOptions;
    QStringList m_endOptions;
    QStringList m_shownEmails;
    QSet<models::DayOfWeek> m_shownDays;
    bool m_daysShown = false;
};

} // namespace kelvara::meetings
