#pragma once

#include "features/meetings/state/meeting_details_bloc.h"

#include <QWidget>

#include <memory>

namespace kelvara::ui {
class AppTextField;
class KitLabel;
class LazyKeyedRows;
class LoadingSpinner;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// The chosen session's participants: a search by name, six of them or all, and the control
// that shows all (asking for them when not all are held) or fewer again.
class SessionParticipantsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit SessionParticipantsPanel(std::shared_ptr<MeetingDetailsBloc> details,
                                      QWidget *parent = nullptr);
    [[nodiscard]] ui::AppTextField *searchField() const { return m_search; }

private:
    void render(const models::MeetingDetailsState &state);
    void pressShowAll();

    std::shared_ptr<MeetingDetailsBloc> m_details;
    QList<models::RoomSessionParticipantEntity> m_shown;
    ui::AppTextField *m_search;
    ui::LoadingSpinner *m_searching;
    ui::LazyKeyedRows *m_rows;
    ui::KitLabel *m_noMatch;
    ui::PriorityButton *m_showAll;
};

} // namespace kelvara::meetings
