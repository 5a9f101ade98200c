/*
 * Turns room participants into video tiles, filters and orders them, and picks the tile to show
 * large. Collecting builds the tiles of each participant, with metadata read through the shared
 * cache; the resulting list can then pass through the filter, the sort and the pickers, which take
 * it as a value or by const reference and return a new result. Ordering rests on tuple keys
 * compared with <, so times and audio levels are negated to put the largest first.
 */
#include "features/meeting_session/domain/roster/participant_tracks.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace kelvara::room {

using models::ParticipantTrack;
using platform::media::Participant;
using platform::media::TrackKind;

namespace {

// Info is the lowest level logged by default; filter rules for this name also reach other
// categories defined with it.
Q_LOGGING_CATEGORY(lcTracks, "kelvara.room.tracks", QtInfoMsg)

qint64 lastSpokeMs(const Participant &participant)
{
    // A participant without a valid time gets 0, which hasSpoken reads as never having spoken and
    // which the negated keys place behind later times.
    return participant.lastSpokeAt.isValid() ? participant.lastSpokeAt.toMSecsSinceEpoch() : 0;
}

// The tile must hold a participant, since the handle is dereferenced unchecked. The reference is
// valid only while that participant lives.
const Participant &participantOf(const ParticipantTrack &track)
{
    return *track.participant.get();
}

bool isModeratorTile(const ParticipantTrack &track)
{
    return isModerator(track.participantMeta);
}

bool isProminent(const ParticipantTrack &track)
{
    // A camera and a share make two video publications, so the camera tile of someone who shares
    // is prominent too.
    return track.isScreenShare ||
           participantOf(track).publicationsOfKind(TrackKind::Video).size() > 1;
}

// Lower keys come first; speaking ones with equal levels stay equal whatever their times.
auto spotlightKey(const ParticipantTrack &track)
{
    const Participant &p = participantOf(track);
    const qint64 spoke = lastSpokeMs(p);
    // Shares compare by speaking time first, other tiles by whether they speak now. Speaking at
    // level 0.8 gives -0.8 and beats 0.3, which gives -0.3; both beat a silent tile that spoke at
    // 9000. Among silent tiles with equal times a moderator comes first.
    return std::tuple(!track.isScreenShare, track.isScreenShare ? -spoke : 0, !p.speaking,
                      p.speaking ? -p.audioLevel : 0.0f, p.speaking ? 0 : -spoke,
                      !p.speaking && !isModeratorTile(track));
}

// The time leads here, so someone speaking now still loses to a tile with a later time. Speaking,
// level and moderator role only settle equal times.
auto onTheGoKey(const ParticipantTrack &track)
{
    const Participant &p = participantOf(track);
    return std::tuple(-lastSpokeMs(p), !p.speaking, p.speaking ? -p.audioLevel : 0.0f,
                      !p.speaking && !isModeratorTile(track));
}

template <class Key>
std::optional<ParticipantTrack> firstByKey(const QList<ParticipantTrack> &candidates, Key key)
{
    if (candidates.isEmpty())
        return std::nullopt;
    // On equal keys min_element returns the first one, so the order of the candidates decides
    // ties. The tile is copied out, not referenced.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](const auto &a, const auto &b) { return key(a) < key(b); });
}

bool hasSpoken(const ParticipantTrack &track)
{
    const Participant &p = participantOf(track);
    // A moderator passes even when silent, so a moderator who never spoke can still be picked.
    return p.speaking || isModeratorTile(track) || lastSpokeMs(p) != 0;
}

} // namespace

QList<ParticipantTrack> buildParticipantTracks(const platform::media::ParticipantPtr &participant,
                                               ParticipantMetaCache &metas)
{
    const auto &decoded = metas.metaOf(*participant);
    if (!decoded)
        qCWarning(lcTracks).noquote()
            << "Participant metaData parsing error:" << toText(decoded.error());
    // Text that fails to decode costs a participant only the metadata: the tiles are still built,
    // with a default record. Each tile gets its own copy and does not depend on the cache entry.
    const models::ParticipantMeta meta = decoded.value_or(models::ParticipantMeta{});
    const models::MediaParticipant who(participant);
    QList<ParticipantTrack> tracks;
    for (const auto &publication : participant->publicationsOfKind(TrackKind::Video))
        tracks.append(
            {models::PublicationHandle(publication), who, publication->isScreenShareVideo(), meta});
    if (tracks.isEmpty())
        tracks.append({{}, who, false, meta});
    return tracks;
}

QList<ParticipantTrack> collectParticipantTracks(const platform::media::MediaRoom &room,
                                                 ParticipantMetaCache &metas)
{
    QList<ParticipantTrack> tracks;
    // Before there is a local participant the list simply starts with the remote ones.
    if (const auto local = room.localParticipant())
        tracks.append(buildParticipantTracks(local, metas));
    for (const auto &remote : room.remoteParticipants())
        tracks.append(buildParticipantTracks(remote, metas));
    return tracks;
}

QList<ParticipantTrack> shownParticipantTracks(QList<ParticipantTrack> tracks,
                                               const models::RoomMeta &mainRoom,
                                               const models::ParticipantMeta &own)
{
    // A sub-room member who is not hidden stays in the list. With own.hidden true the hidden
    // members stay too, and only waiting participants are dropped.
    const bool hideSubRoomMembers = mainRoom.isSubRoomsStarted && !own.hidden;
    tracks.removeIf([&](const ParticipantTrack &t) {
        const auto &meta = t.participantMeta;
        return meta.waiting || (hideSubRoomMembers && !meta.subRoomId.isEmpty() && meta.hidden);
    });
    return tracks;
}

QList<ParticipantTrack> sortParticipantTracks(QList<ParticipantTrack> tracks)
{
    // Keys are made once per tile: a participant's publications are counted only there.
    std::vector<std::pair<TileOrderKey, qsizetype>> keyed;
    keyed.reserve(std::size_t(tracks.size()));
    // Each key is stored with the index of its tile, so the sort moves small pairs and leaves the
    // tiles in place.
    for (qsizetype i = 0; i < tracks.size(); ++i)
        keyed.emplace_back(tileOrderKey(tracks[i]), i);
    // Only the keys are compared, not the indexes; stability is what keeps tiles with equal keys
    // in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ParticipantTrack> sorted;
    sorted.reserve(tracks.size());
    // Each index occurs exactly once, so no tile is read after it was moved from.
    for (const auto &entry : keyed)
        sorted.append(std::move(tracks[entry.second]));
    return sorted;
}

TileOrderKey tileOrderKey(const ParticipantTrack &track)
{
    // The participant keeps its tiles together, camera first, among equal speakers.
    const Participant &p = participantOf(track);
    // A remote with camera and share who spoke at 5000 gets (true, false, -5000, address, false)
    // and (true, false, -5000, address, true). A remote with one camera who spoke at 9000 gets
    // (true, true, -9000, ...) and comes after both. The address only groups tiles; it says
    // nothing about rank between participants.
    return {!p.isLocal, !p.isLocal && !isProminent(track), p.isLocal ? 0 : -lastSpokeMs(p),
            reinterpret_cast<std::uintptr_t>(&p), track.isScreenShare};
}

std::optional<ParticipantTrack> pickSpotlightTrack(const QList<ParticipantTrack> &tracks)
{
    QList<ParticipantTrack> candidates;
    for (const auto &t : tracks) {
        const Participant &p = participantOf(t);
        // Shares qualify even when they are ours or their participant is silent; a remote camera
        // needs hasSpoken, and our own camera is left out.
        if ((!p.isLocal || t.isScreenShare) && (t.isScreenShare || hasSpoken(t)))
            candidates.append(t);
    }
    if (auto best = firstByKey(candidates, [](const auto &t) { return spotlightKey(t); }))
        return best;
    // Without candidates there are no shares left to consider, so the first remote tile is taken,
    // and our own camera only when no remote exists.
    const auto remote = std::find_if(tracks.begin(), tracks.end(),
                                     [](const auto &t) { return !participantOf(t).isLocal; });
    if (remote != tracks.end())
        return *remote;
    return tracks.isEmpty() ? std::nullopt : std::optional(tracks.front());
}

std::optional<ParticipantTrack> pickFirstPreferredTrack(const QList<ParticipantTrack> &tracks)
{
    // Our own tiles may win here. Camera and share of one participant have equal keys, so the one
    // earlier in the list is returned.
    QList<ParticipantTrack> candidates;
    std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(candidates), hasSpoken);
    if (auto best = firstByKey(candidates, [](const auto &t) { return onTheGoKey(t); }))
        return best;
    return tracks.isEmpty() ? std::nullopt : std::optional(tracks.front());
}

bool roomHasTracks(const platform::media::MediaRoom &room)
{
    QList<platform::media::ParticipantPtr> participants = room.remoteParticipants();
    if (const auto local = room.localParticipant())
        participants.prepend(local);
    // A share counts as soon as it is published, while a camera or audio publication counts only
    // once it has a track.
    return std::any_of(participants.begin(), participants.end(), [](const auto &participant) {
        const auto &publications = participant->publications;
        return std::any_of(publications.begin(), publications.end(),
                           [](const auto &p) { return p->track || p->isScreenShareVideo(); });
    });
}

} // namespace kelvara::room
