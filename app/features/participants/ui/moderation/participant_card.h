#pragma once

#include "features/meeting_session/domain/moderation/participant_moderation.h"
#include "features/meeting_session/domain/room_signal.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "ui_kit/dialogs/dialog_veil.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QVBoxLayout;

namespace kelvara::platform::media {
class MediaRoom;
}
namespace kelvara::ui {
class KitLabel;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantMenuButton;

struct ParticipantCardServices {
    MeetingRoomHolder *meeting = nullptr;
    ModeratorHolder *moderation = nullptr;
};

// A moderator's card of one remote participant ("participantCard"): who it is and how long it
// has been in the meeting, the rights entries (or why they are not ours to change) and four
// round actions. It follows the participant's events in the room in force, and closes when the
// participant leaves that room or when we stop moderating.
class ParticipantMenuWidget final : public QWidget {
    Q_OBJECT
public:
    ParticipantMenuWidget(models::ParticipantWithMeta participant, models::RoomMeta roomMeta,
                          ParticipantCardServices services, QWidget *parent = nullptr);

    // Takes the card (and its modal) away; nothing is sent.
    void closeCard();
    void setModal(ui::DialogVeil *veil) { m_veil = veil; }
    [[nodiscard]] const CardModeration &moderation() const { return m_shown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void handle(const RoomSignal &event);
    void rebuild();
    void rebuildRights();
    void chooseRights();
    void block();
    void send(const std::optional<models::ModeratorEvent> &event);

    models::ParticipantWithMeta m_target;
    models::RoomMeta m_roomMeta;
    ParticipantCardServices m_services;
    bool m_viewerIsOwner = false; // read once, as the card opens
    CardModeration m_shown;
    QPointer<platform::media::MediaRoom> m_room;
    QPointer<ui::DialogVeil> m_veil;
    ui::KitLabel *m_minutes;
    QWidget *m_rights;
    QVBoxLayout *m_rightsLayout;
    std::array<ParticipantMenuButton *, 4> m_buttons{};
};

// Opens the card over parent's window (transparent barrier, dismissible): a tap beside it, Esc
// or its cross close it without sending anything.
ParticipantMenuWidget *showParticipantMenu(QWidget *parent,
                                           const models::ParticipantWithMeta &participant,
                                           const models::RoomMeta &roomMeta,
                                           ParticipantCardServices services);

} // namespace kelvara::room
