/*
 * Puts two widgets in one column and swaps which of them is seen, the strip of rooms or the
 * invitation card. Both are built once and kept, and one flag of the local participant in the
 * meeting state decides between them.
 */
#include "features/participants/ui/breakout/session_rooms_banner.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/breakout/session_room_invitation_card.h"
#include "features/participants/ui/breakout/session_rooms_strip.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SessionRoomsBanner::SessionRoomsBanner(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                                       QWidget *parent)
    : QWidget(parent)
    , m_strip(new SessionRoomsStrip(meeting, sessions))
    , m_invitation(new SessionRoomInvitationCard(meeting))
{
    setObjectName(u"sessionRoomsBanner"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_strip);
    column->addWidget(m_invitation);
    // The selector cuts the meeting state down to one flag, and the second callback sets both
    // visibilities from it, so they end up opposite.
    meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return localParticipantMetaOf(state).invitedToSubRoom;
        },
        [this](bool invited) {
            m_strip->setVisible(!invited);
            m_invitation->setVisible(invited);
        });
}

} // namespace kelvara::room
