/*
 * Computes room counts, the selection of participants for a room, and what saving it changes.
 * These functions keep no state: each returns a new value and leaves its arguments alone. A
 * selection is edited by toggledSelection, brought up to date by mergedSelection and finally
 * compared with the room's members by membershipChange.
 */
#include "features/meeting_session/domain/session_room_admin.h"

namespace kelvara::room {

int roomCountOf(models::SessionRoomsCountEnum count)
{
    // Relies on the enumerators running without gaps from twoRooms = 0: fourRooms is 2 and gives
    // 4, tenRooms is 8 and gives 10. Reordering them would change the counts.
    return static_cast<int>(count) + static_cast<int>(kMinSessionRooms);
}

bool canStartSessionRooms(qsizetype rooms)
{
    return rooms >= kMinSessionRooms;
}

bool canAddSessionRoom(qsizetype rooms)
{
    return rooms < kMaxSessionRooms;
}

QString identityOf(const models::ParticipantWithMeta &p)
{
    return p.participant ? p.participant->identity : QString();
}

QStringList identitiesOf(const QList<models::ParticipantWithMeta> &people)
{
    QStringList ids;
    ids.reserve(people.size());
    for (const auto &p : people)
        ids.append(identityOf(p));
    return ids;
}

QStringList toggledSelection(const std::optional<QStringList> &selection, const QString &id)
{
    // An absent selection is treated as empty. Removing the last id leaves an empty list, not an
    // absent one.
    QStringList next = selection.value_or(QStringList());
    if (next.contains(id))
        next.removeAll(id);
    else
        next.append(id);
    return next;
}

std::optional<QStringList> mergedSelection(const std::optional<QStringList> &selection,
                                           const std::optional<models::SessionRoomEntity> &filling,
                                           const QList<models::ParticipantWithMeta> &people)
{
    // Absent and empty differ: an empty selection can still gain participants below.
    if (!selection)
        return std::nullopt;
    QStringList next;
    const auto addOnce = [&next](const QString &id) {
        if (!next.contains(id))
            next.append(id);
    };
    for (const auto &id : *selection)
        addOnce(id);
    if (filling)
        for (const auto &p : people)
            if (p.participantMeta.subRoomId == filling->id)
                addOnce(identityOf(p));
    return next;
}

MembershipChange membershipChange(const models::SessionRoomEntity &room,
                                  const QStringList &selection)
{
    // With a and b in the room and b and c selected, a is removed and c is added. Equal sets give
    // two empty lists.
    const QStringList inRoom = identitiesOf(room.participants);
    MembershipChange change;
    for (const auto &id : inRoom)
        if (!selection.contains(id))
            change.toRemove.append(id);
    for (const auto &id : selection)
        if (!inRoom.contains(id))
            change.toAdd.append(id);
    return change;
}

QString outsideSearchOf(const models::RoomSessionsState &state)
{
    if (!state.isSearchParticipantsWithoutSubRooms)
        return {};
    // Lower case is what the name filter in groupBySessionRoom expects.
    return state.participantWithoutRoomSearchText.value_or(QString()).toLower();
}

} // namespace kelvara::room
