#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

// Rules of the breakout-room administration: how many rooms, who is chosen for the room being
// filled, and what saving that choice changes.
namespace kelvara::room {

inline constexpr qsizetype kMinSessionRooms = 2;
inline constexpr qsizetype kMaxSessionRooms = 10;

// The number of rooms a count choice creates.
[[nodiscard]] int roomCountOf(models::SessionRoomsCountEnum count);

// Starting needs two rooms at least; one more room may be added while there are fewer than ten.
[[nodiscard]] bool canStartSessionRooms(qsizetype rooms);
[[nodiscard]] bool canAddSessionRoom(qsizetype rooms);

// The participant id that requests carry; empty without a media participant.
[[nodiscard]] QString identityOf(const models::ParticipantWithMeta &p);
[[nodiscard]] QStringList identitiesOf(const QList<models::ParticipantWithMeta> &people);

// The selection with the id taken out when it is in it, else appended.
[[nodiscard]] QStringList toggledSelection(const std::optional<QStringList> &selection,
                                           const QString &id);

// The selection once new participants arrived: absent stays absent; otherwise those now reported
// inside the room being filled join it, each id once, in first-seen order.
[[nodiscard]] std::optional<QStringList>
mergedSelection(const std::optional<QStringList> &selection,
                const std::optional<models::SessionRoomEntity> &filling,
                const QList<models::ParticipantWithMeta> &people);

// What saving the selection for a room asks of the backend.
struct MembershipChange {
    QStringList toAdd;    // chosen, not in the room yet
    QStringList toRemove; // in the room, no longer chosen
};
[[nodiscard]] MembershipChange membershipChange(const models::SessionRoomEntity &room,
                                                const QStringList &selection);

// The search over participants without a room in lower case; empty while the search is off.
[[nodiscard]] QString outsideSearchOf(const models::RoomSessionsState &state);

} // namespace kelvara::room
