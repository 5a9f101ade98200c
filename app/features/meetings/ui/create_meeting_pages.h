#pragma once

#include "models/meetings/meeting_details_values.h"

#include <QPointer>
#include <QStackedWidget>

#include <functional>

namespace kelvara::meetings {

// The create popup's inner navigation: the form first, the scheduling page pushed over it.
// Back takes the scheduling page away, and the form beneath keeps what was typed. The stack
// measures as its current page, so the popup fits the page it shows.
class CreateMeetingPages final : public QStackedWidget {
    Q_OBJECT
public:
    // Builds the scheduling page of that kind and name, whose Back calls back.
    using MakeSchedulePage = std::function<QWidget *(
        models::MeetingRoomType kind, const QString &name, std::function<void()> back)>;

    explicit CreateMeetingPages(MakeSchedulePage makeSchedulePage, QWidget *parent = nullptr);

    void setForm(QWidget *form);
    void openSchedule(models::MeetingRoomType kind, const QString &name);
    void back();
    [[nodiscard]] bool scheduling() const { return m_schedule != nullptr; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

Q_SIGNALS:
    void pageChanged();

private:
    MakeSchedulePage m_makeSchedulePage;
    QPointer<QWidget> m_schedule;
};

} // namespace kelvara::meetings
