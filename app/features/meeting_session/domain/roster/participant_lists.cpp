/*
 * Sorts a room's participants into the lists of the participants panel and applies the panel's
 * search. Participants are read through the metadata cache, and panelPlaceOf then decides for each
 * one where it belongs. That decision and readParticipantWithMeta are kept apart from the full
 * rebuild because the roster also uses them to place a single participant, and both ways must give
 * the same lists.
 */
#include "features/meeting_session/domain/roster/participant_lists.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

using models::ParticipantWithMeta;

namespace {
// Debug messages are off unless logging rules enable them, so unreadable metadata is normally
// passed over silently.
Q_LOGGING_CATEGORY(lcLists, "kelvara.room.lists", QtInfoMsg)
} // namespace

bool matchesSearch(const std::optional<QString> &text, const QString &displayName)
{
    return !text || displayName.contains(*text, Qt::CaseInsensitive);
}

QList<ParticipantWithMeta>
filterParticipantsBySearch(const std::optional<QString> &text,
                           const QList<ParticipantWithMeta> &participants)
{
    QList<ParticipantWithMeta> found;
    for (const auto &p : participants)
        if (matchesSearch(text, p.participantMeta.displayName))
            found.append(p);
    return found;
}

std::optional<ParticipantWithMeta>
readParticipantWithMeta(const platform::media::ParticipantPtr &participant,
                        ParticipantMetaCache &metas)
{
    // The reference points into the cache, where a later metaOf may replace or clear the entry, so
    // the result below takes a copy.
    const auto &meta = metas.metaOf(*participant);
    if (participant->metadata.isEmpty() || !meta) {
        // The error may be read only when decoding failed; if `meta` holds a value, the empty text
        // was the reason.
        qCDebug(lcLists).noquote()
            << "Participant list widget. Participant metaData parsing failed. Reason:"
            << (meta ? u"no metadata"_s : toText(meta.error()));
        return std::nullopt;
    }
    return ParticipantWithMeta{models::MediaParticipant(participant), *meta};
}

QList<ParticipantWithMeta> participantsWithMetaOf(const platform::media::MediaRoom &room,
                                                  ParticipantMetaCache &metas)
{
    // This order, remote participants first and ours appended, is the one the roster's ranks
    // reproduce when it inserts a single entry.
    QList<platform::media::ParticipantPtr> participants = room.remoteParticipants();
    if (const auto local = room.localParticipant())
        participants.append(local);
    QList<ParticipantWithMeta> read;
    read.reserve(participants.size());
    for (const auto &participant : participants)
        if (auto p = readParticipantWithMeta(participant, metas))
            read.append(std::move(*p));
    return read;
}

// Nobody is skipped, so index i of the result belongs to index i of `participants`, unlike in
// participantsWithMetaOf.
QList<models::ParticipantMeta>
decodeParticipantsMeta(const QList<platform::media::ParticipantPtr> &participants,
                       ParticipantMetaCache &metas)
{
    QList<models::ParticipantMeta> read;
    read.reserve(participants.size());
    for (const auto &participant : participants)
        read.append(metas.metaOf(*participant).value_or(models::ParticipantMeta{}));
    return read;
}

PanelPlace panelPlaceOf(const ParticipantWithMeta &p, const QString &ownIdentity,
                        const std::optional<QString> &search, bool subRoomsRun)
{
    const auto &m = p.participantMeta;
    // The guest mark is set before the checks below, so a guest stays among the guests even when
    // the search or a sub-room keeps them out of the other lists. We are never listed as our own
    // guest.
    PanelPlace place{m.guest && p.participant->identity != ownIdentity, PanelList::none};
    // Someone with a sub-room id while sub-rooms run is left out, but with invitedToSubRoom set
    // they still get a list. Waiting participants skip this test, though not the search.
    if (!matchesSearch(search, m.displayName) ||
        (!m.waiting && subRoomsRun && !m.subRoomId.isEmpty() && !m.invitedToSubRoom))
        return place;
    // The order decides: a waiting participant with a raised hand is only waiting, and a moderator
    // with a raised hand is listed under raised hands, not moderators.
    if (m.waiting)
        place.list = PanelList::waiting;
    else if (m.handRaisedTS)
        place.list = PanelList::handRaised;
    else
        place.list = isModerator(m) ? PanelList::moderators : PanelList::active;
    return place;
}

void rebuildParticipantLists(models::RoomNewState &state, ParticipantMetaCache &metas)
{
    const auto *mainRoom = state.rooms.room.get();
    // Without a main room the lists in `state` stay as they are, the sub-room's included.
    if (!mainRoom)
        return;
    const auto &search = state.view.participantSearchText;
    const bool subRoomsRun = mainRoomMetaOrDefault(state).isSubRoomsStarted;
    // Taken from the current room, so inside a sub-room our identity comes from the participant
    // there.
    const auto local = currentLocalParticipant(state);
    const QString ownIdentity = local ? local->identity : QString();
    QList<ParticipantWithMeta> waiting, handRaised, moderators, active, guests;
    QList<ParticipantWithMeta> all = participantsWithMetaOf(*mainRoom, metas);
    // `all` takes everyone whose metadata reads, whatever the search; the lists filled here keep
    // its order.
    for (const auto &p : all) {
        const PanelPlace place = panelPlaceOf(p, ownIdentity, search, subRoomsRun);
        if (place.guest)
            guests.append(p);
        switch (place.list) {
        case PanelList::waiting:
            waiting.append(p);
            break;
        case PanelList::handRaised:
            handRaised.append(p);
            break;
        case PanelList::moderators:
            moderators.append(p);
            break;
        case PanelList::active:
            active.append(p);
            break;
        case PanelList::none:
            break;
        }
    }
    state.lists.allParticipantsListTile = std::move(all);
    state.lists.waitingParticipantsListTile = std::move(waiting);
    state.lists.handRaisedParticipantsListTile = std::move(handRaised);
    state.lists.moderatorsParticipantsListTile = std::move(moderators);
    state.lists.activeParticipantsListTile = std::move(active);
    state.lists.guestParticipantsList = std::move(guests);
    // Outside a sub-room the list is emptied, so members of one just left do not linger.
    state.lists.subRoomParticipantsListTile =
        state.rooms.subRoom ? filterParticipantsBySearch(
                                  search, participantsWithMetaOf(*state.rooms.subRoom.get(), metas))
                            : QList<ParticipantWithMeta>{};
}

// The result follows the iteration order of `banned`, and the user id comes from its key, as the
// entry's value supplies only name and avatar here.
QList<models::BannedUserEntity> bannedUsersFound(const models::BanList &banned,
                                                 const std::optional<QString> &search)
{
    QList<models::BannedUserEntity> found;
    for (auto it = banned.cbegin(); it != banned.cend(); ++it)
        if (matchesSearch(search, it->displayName))
            found.append({it.key(), it->displayName, it->avatarUrl});
    return found;
}

} // namespace kelvara::room
