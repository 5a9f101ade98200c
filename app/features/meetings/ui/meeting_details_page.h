#pragma once

#include "features/meetings/state/meeting_details_bloc.h"
#include "features/meetings/state/room_list_bloc.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::ui {
class KitLabel;
class LoadingSpinner;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

class SessionParticipantsPanel;
class SessionStrip;

// One past meeting: its title and actions, its sessions (all, or those of a chosen day), the
// chosen session's recordings, participants and meeting code. "Back" lets go of the meeting
// in the lists' holder, which shows the lists again.
class MeetingDetailsPage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<MeetingDetailsBloc> details;
        std::shared_ptr<RoomListBloc> lists;
        std::function<void(const models::RoomItemEntity &room)> connect;
        std::function<void(QWidget *context, const QString &roomId)> copyRoomLink;
        // Puts the code alone on the clipboard and says so.
        std::function<void(QWidget *context, const QString &roomId)> copyMeetingCode;
        // Opens a recording's address where the launcher allows it; anything else is dropped.
        std::function<void(const QString &address)> openRecording;
        std::function<QDateTime()> now;
    };

    MeetingDetailsPage(models::RoomItemEntity room, Services services, QWidget *parent = nullptr);

    [[nodiscard]] SessionStrip *sessionStrip() const { return m_strip; }

private:
    QWidget *makeHeader();
    QWidget *makeActions();
    QWidget *makeCodePanel();
    void render(const models::MeetingDetailsState &state);
    void renderRecordings(const models::MeetingDetailsState &state);

    models::RoomItemEntity m_room;
    Services m_services;
    ui::KitLabel *m_lastCall = nullptr;
    ui::KitLabel *m_webinarTag = nullptr;
    QWidget *m_dateChip = nullptr;
    ui::KitLabel *m_dateChipText = nullptr;
    ui::SvgIconButton *m_star = nullptr;
    ui::LoadingSpinner *m_sessionsLoading = nullptr;
    ui::KitLabel *m_noSessions = nullptr;
    SessionStrip *m_strip = nullptr;
    QWidget *m_recordings = nullptr;
    // What the recordings block shows now: the load's state and the recordings.
    std::optional<std::pair<std::size_t, models::RoomRecordsEntity>> m_recordsShown;
    QWidget *m_participantsFrame = nullptr;
    QWidget *m_participantsLoading = nullptr;
    QWidget *m_participantsContent = nullptr;
    SessionParticipantsPanel *m_participants = nullptr;
};

} // namespace kelvara::meetings
