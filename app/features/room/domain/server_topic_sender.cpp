#include "features/room/domain/server_topic_sender.h"

#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/domain/metadata_decoding.h"

namespace kelvara::room {

bool mayCarryServerTopic(const platform::media::DataMessage &message)
{
    if (message.senderIdentity.isEmpty())
        return true;
    if (!message.sender)
        return false;
    const auto meta = decodeParticipantMeta(*message.sender);
    return meta && isModerator(*meta);
}

} // namespace kelvara::room
