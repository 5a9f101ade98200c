#include "features/meeting_session/domain/roster/participant_meta_cache.h"

#include "features/meeting_session/domain/wire/room_codec.h"

namespace kelvara::room {

namespace {
// Connections that left stay until this many are known; then the cache starts again.
constexpr qsizetype kMaxEntries = 2048;
} // namespace

const FailureOr<models::ParticipantMeta> &
ParticipantMetaCache::metaOf(const platform::media::Participant &participant)
{
    auto found = m_bySid.find(participant.sid);
    if (found != m_bySid.end() && found->text == participant.metadata)
        return found->meta;
    if (found == m_bySid.end() && m_bySid.size() >= kMaxEntries)
        m_bySid.clear();
    Entry &entry = m_bySid[participant.sid];
    entry = {participant.metadata, readParticipantMeta(participant)};
    return entry.meta;
}

} // namespace kelvara::room
