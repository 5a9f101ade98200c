#pragma once

#include "features/meeting_session/domain/moderation/participant_moderation.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

#include <QWidget>

namespace kelvara::ui {
class PopupMenuPanel;
}

namespace kelvara::room {

struct ParticipantRowMenuServices {
    MeetingRoomHolder *meeting = nullptr;
    ModeratorHolder *moderation = nullptr;
};

// The ellipsis of a participant row ("participantRowMenu") opening the kit's dropdown of the
// moderation entries ("participantMenuEntry:<label>"). The entries are decided as it opens,
// from the participant's metadata then and the room in force; delete and block are asked first.
class ParticipantRowMenu final : public QWidget {
    Q_OBJECT
public:
    ParticipantRowMenu(models::ParticipantWithMeta participant, ParticipantRowMenuServices services,
                       QWidget *parent = nullptr);

    [[nodiscard]] ui::PopupMenuPanel *panel() const { return m_panel; }
    // The entries the menu shows when it opens now.
    [[nodiscard]] QList<ParticipantMenuEntry> entries() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void choose(int index);
    void send(ParticipantMenuAction action);

    models::ParticipantWithMeta m_target;
    ParticipantRowMenuServices m_services;
    models::RoomMeta m_roomMeta;
    QList<ParticipantMenuEntry> m_entries;
    ui::PopupMenuPanel *m_panel;
};

} // namespace kelvara::room
