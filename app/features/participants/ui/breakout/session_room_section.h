#pragma once

#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {
class AppTextField;
class ExpandableSection;
class KitLabel;
class PopupMenuPanel;
class TurningIcon;
} // namespace kelvara::ui

namespace kelvara::room {

class SelectableParticipantList;

// One breakout room on the page: its title and head count (or the title field while it is
// renamed) and its menu; opened, its participants. A title is trimmed and at most 50
// characters; a blank one ends renaming without a change.
class SessionRoomSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTitle = 50;
    static constexpr int kChevronMs = 200;

    // addParticipants opens the add page for the room.
    SessionRoomSection(RoomSessionsHolder &sessions, QString roomId,
                       std::function<void(const models::SessionRoomEntity &)> addParticipants,
                       QWidget *parent = nullptr);

    void showRoom(const models::SessionRoomEntity &room, const QString &title,
                  const models::RoomSessionsState &state);
    void open();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] ui::PopupMenuPanel *menu() const { return m_menu; }
    // The chevron's turn in turns: 0 closed, -0.5 open.
    [[nodiscard]] qreal chevronTurn() const;

private:
    void commitTitle();
    void chooseAction(const QVariant &action);

    RoomSessionsHolder &m_sessions;
    QString m_id;
    std::function<void(const models::SessionRoomEntity &)> m_addParticipants;
    models::SessionRoomEntity m_room;
    ui::TurningIcon *m_chevron;
    ui::KitLabel *m_title;
    ui::KitLabel *m_count;
    ui::AppTextField *m_field;
    ui::PopupMenuPanel *m_menu;
    SelectableParticipantList *m_people;
    ui::ExpandableSection *m_section;
    QVariantAnimation *m_turning;
    bool m_renaming = false;
};

} // namespace kelvara::room
