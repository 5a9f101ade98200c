#include "features/room/domain/participant_lists.h"

#include "features/room/domain/meeting_state_accessors.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

using models::ParticipantWithMeta;

namespace {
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

QList<ParticipantWithMeta> participantsWithMetaOf(const platform::media::MediaRoom &room,
                                                  ParticipantMetaCache &metas)
{
    QList<platform::media::ParticipantPtr> participants = room.remoteParticipants();
    if (const auto local = room.localParticipant())
        participants.append(local);
    QList<ParticipantWithMeta> read;
    read.reserve(participants.size());
    for (const auto &participant : participants) {
        const auto &meta = metas.metaOf(*participant);
        if (participant->metadata.isEmpty() || !meta) {
            qCDebug(lcLists).noquote()
                << "Participant list widget. Participant metaData parsing failed. Reason:"
                << (meta ? u"no metadata"_s : toText(meta.error()));
            continue;
        }
        read.append({models::MediaParticipant(participant), *meta});
    }
    return read;
}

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

void rebuildParticipantLists(models::RoomNewState &state, ParticipantMetaCache &metas)
{
    const auto *mainRoom = state.stateRoom.get();
    if (!mainRoom)
        return;
    const auto &search = state.participantSearchText;
    const bool subRoomsRun = mainRoomMetaOrDefault(state).isSubRoomsStarted;
    const auto local = currentLocalParticipant(state);
    const QString ownIdentity = local ? local->identity : QString();
    QList<ParticipantWithMeta> waiting, handRaised, moderators, active, guests;
    QList<ParticipantWithMeta> all = participantsWithMetaOf(*mainRoom, metas);
    for (const auto &p : all) {
        const auto &m = p.participantMeta;
        if (m.guest && p.participant->identity != ownIdentity)
            guests.append(p);
        const bool match = matchesSearch(search, m.displayName);
        if (m.waiting) {
            if (match)
                waiting.append(p);
            continue;
        }
        if (subRoomsRun && !m.subRoomId.isEmpty() && !m.invitedToSubRoom)
            continue;
        if (!match)
            continue;
        if (m.handRaisedTS)
            handRaised.append(p);
        else if (isModerator(m))
            moderators.append(p);
        else
            active.append(p);
    }
    state.allParticipantsListTile = std::move(all);
    state.waitingParticipantsListTile = std::move(waiting);
    state.handRaisedParticipantsListTile = std::move(handRaised);
    state.moderatorsParticipantsListTile = std::move(moderators);
    state.activeParticipantsListTile = std::move(active);
    state.guestParticipantsList = std::move(guests);
    state.subRoomParticipantsListTile =
        state.stateSubRoom ? filterParticipantsBySearch(
                                 search, participantsWithMetaOf(*state.stateSubRoom.get(), metas))
                           : QList<ParticipantWithMeta>{};
}

void applyParticipantSearch(models::RoomNewState &state)
{
    if (!state.participantSearchText)
        return;
    QList<models::BannedUserEntity> found;
    for (const auto &user : state.bannedUsers)
        if (matchesSearch(state.participantSearchText, user.displayName))
            found.append(user);
    state.searchedBannedUsers = std::move(found);
}

} // namespace kelvara::room
