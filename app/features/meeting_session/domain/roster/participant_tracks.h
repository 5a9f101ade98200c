#pragma once

#include "features/meeting_session/domain/roster/participant_meta_cache.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "platform/media/media_room.h"

#include <QList>

#include <cstdint>
#include <tuple>

// The video tiles of a room: which there are, their order and the one shown large.
namespace kelvara::room {

// One tile per video publication, or one without a publication when there is none.
[[nodiscard]] QList<models::ParticipantTrack>
buildParticipantTracks(const platform::media::ParticipantPtr &participant,
                       ParticipantMetaCache &metas);
// Our tiles first, then each remote participant's in the room's order.
[[nodiscard]] QList<models::ParticipantTrack>
collectParticipantTracks(const platform::media::MediaRoom &room, ParticipantMetaCache &metas);

// Leaves out waiting participants and, while sub-rooms run and we are not hidden, hidden
// participants inside a sub-room.
[[nodiscard]] QList<models::ParticipantTrack>
shownParticipantTracks(QList<models::ParticipantTrack> tracks, const models::RoomMeta &mainRoom,
                       const models::ParticipantMeta &own);

// Ours first, then prominent ones (shares, and participants with two videos, camera before
// share), then the most recent speakers.
[[nodiscard]] QList<models::ParticipantTrack>
sortParticipantTracks(QList<models::ParticipantTrack> tracks);
// The place of a tile in that order, lower first. Equal keys only within one participant's
// tiles of one kind, which keep their order.
using TileOrderKey = std::tuple<bool, bool, qint64, std::uintptr_t, bool>;
[[nodiscard]] TileOrderKey tileOrderKey(const models::ParticipantTrack &track);

// The large tile: shares before speakers, never our own camera while another tile exists.
[[nodiscard]] std::optional<models::ParticipantTrack>
pickSpotlightTrack(const QList<models::ParticipantTrack> &tracks);
// On the go the most recent speaker wins, shares of silent participants are no candidates.
[[nodiscard]] std::optional<models::ParticipantTrack>
pickFirstPreferredTrack(const QList<models::ParticipantTrack> &tracks);

// Something to show or play: a received or local video, a share, or an audio track.
[[nodiscard]] bool roomHasTracks(const platform::media::MediaRoom &room);

} // namespace kelvara::room
