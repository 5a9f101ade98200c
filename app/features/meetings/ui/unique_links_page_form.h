#pragma once

#include "features/meetings/state/unique_links_bloc.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// The links page's form for the next batch: how many, then the day and the time they hold
// until. "Create" checks all three (an expiry already past counts as no time) and asks for the
// batch; the cross hides the form.
class UniqueLinksPageForm final : public QWidget {
    Q_OBJECT
public:
    UniqueLinksPageForm(QString roomId, std::shared_ptr<UniqueLinksBloc> links,
                        std::function<QDateTime()> now, QWidget *parent = nullptr);

    [[nodiscard]] ui::AppTextField *countField() const { return m_count; }
    [[nodiscard]] ui::AppTextField *dateField() const { return m_date; }
    [[nodiscard]] ui::AppTextField *timeField() const { return m_time; }
    void pickDate();
    void pickTime();
    void create();

private:
    QString m_roomId;
    std::shared_ptr<UniqueLinksBloc> m_links;
    std::function<QDateTime()> m_now;
    ui::AppTextField *m_count;
    ui::AppTextField *m_date;
    ui::AppTextField *m_time;
    ui::PriorityButton *m_create;
};

} // namespace kelvara::meetings
