#include "features/room/domain/raised_hand.h"

#include "features/room/domain/metadata_decoding.h"

namespace kelvara::room {

bool raisesHand(const platform::media::ParticipantMetadataChanged &change)
{
    if (!change.participant)
        return false;
    const auto now = decodeParticipantMeta(*change.participant);
    if (!now || !now->handRaisedTS)
        return false;
    const auto before = decodeParticipantMetaText(change.previousMetadata);
    return !before || before->handRaisedTS != now->handRaisedTS;
}

} // namespace kelvara::room
