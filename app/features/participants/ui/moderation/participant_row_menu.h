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
    const MeetingRoomHolder *meeting = nullptr;
    ModeratorHolder *moderation = nullptr;
};

// Where the menu sits: a participant row, or a video tile (whose menu is wider and parts the
// roles, the permissions and the removals with separators).
enum class ParticipantMenuPlace { row, tile };

// The ellipsis of a participant row ("participantRowMenu") or tile ("tileParticipantMenu")
// opening the kit's dropdown of the moderation entries. The entries are decided as it opens,
// from the participant's metadata then and the room in force; delete and block are asked first.
class ParticipantRowMenu final : public QWidget {
    Q_OBJECT
public:
    ParticipantRowMenu(models::ParticipantWithMeta participant, ParticipantRowMenuServices services,
                       QWidget *parent = nullptr,
                       ParticipantMenuPlace place = ParticipantMenuPlace::row);
    // Sizes the tile's anchor to its row of icons.
    void setIconSize(int size);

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
    ParticipantMenuPlace m_place;
    int m_iconSize = 24;
    models::RoomMeta m_roomMeta;
    QList<ParticipantMenuEntry> m_entries;
    ui::PopupMenuPanel *m_panel;
};

} // namespace kelvara::room
