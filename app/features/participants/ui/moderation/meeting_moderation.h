#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"

#include <QObject>

namespace kelvara::room {

// What the meeting screens see of the moderation holder.
using ModeratorHolder =
    StateHolder<models::ModeratorState, models::ModeratorEvent, models::ModeratorEffect>;

// Ties the moderation holder to the meeting: the meeting's ban list (the main room's, also from
// a sub-room) is loaded whenever the user starts moderating (on entering the meeting, or on being
// made moderator).
class MeetingModeration final : public QObject {
    Q_OBJECT
public:
    MeetingModeration(MeetingRoomHolder &meeting, ModeratorHolder &moderation,
                      QObject *parent = nullptr);

    void add(models::ModeratorEvent event);

private:
    // The room whose ban list the user moderates; empty while not moderating.
    static QString moderatedRoom(const models::RoomNewState &state);
    void follow(const QString &room);

    MeetingRoomHolder &m_meeting;
    ModeratorHolder &m_moderation;
    QString m_moderatedRoom; // whose ban list was last asked for; empty while not moderating
};

} // namespace kelvara::room
