#pragma once

#include "features/meeting_session/domain/roster/participant_meta_cache.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "platform/media/media_room.h"

#include <QList>
#include <QString>

#include <optional>

// The participants panel's lists of the meeting state and their search.
namespace kelvara::room {

// No text, or a display name holding it in any letter case, Cyrillic included.
[[nodiscard]] bool matchesSearch(const std::optional<QString> &text, const QString &displayName);
[[nodiscard]] QList<models::ParticipantWithMeta>
filterParticipantsBySearch(const std::optional<QString> &text,
                           const QList<models::ParticipantWithMeta> &participants);

// The participant with its metadata, or none when the text is empty or does not read.
[[nodiscard]] std::optional<models::ParticipantWithMeta>
readParticipantWithMeta(const platform::media::ParticipantPtr &participant,
                        ParticipantMetaCache &metas);

// The room's participants whose metadata reads (an empty text does not), remote ones in the
// room's order, ours last.
[[nodiscard]] QList<models::ParticipantWithMeta>
participantsWithMetaOf(const platform::media::MediaRoom &room, ParticipantMetaCache &metas);

// One record per participant, in order; a missing or unreadable text gives the empty record.
[[nodiscard]] QList<models::ParticipantMeta>
decodeParticipantsMeta(const QList<platform::media::ParticipantPtr> &participants,
                       ParticipantMetaCache &metas);

// The one list of the panel, beside all and the guests, a main-room participant is in.
enum class PanelList { none, waiting, handRaised, moderators, active };
struct PanelPlace {
    bool guest = false;
    PanelList list = PanelList::none;
};
// Where `p` goes given our identity, the search and whether sub-rooms run: a waiting
// participant is only waiting, a raised hand only raised, one inside a running sub-room in none.
[[nodiscard]] PanelPlace panelPlaceOf(const models::ParticipantWithMeta &p,
                                      const QString &ownIdentity,
                                      const std::optional<QString> &search, bool subRoomsRun);

// Rebuilds the main room's lists (all, active, waiting, raised hands, moderators, guests) and
// the sub-room's, each filtered by the search, as panelPlaceOf places them.
void rebuildParticipantLists(models::RoomNewState &state, ParticipantMetaCache &metas);

// The banned users, by user id, whose names hold the search; all of them without one.
[[nodiscard]] QList<models::BannedUserEntity>
bannedUsersFound(const models::BanList &banned, const std::optional<QString> &search);

} // namespace kelvara::room
