/*
 * Decides from the sender's identity and metadata whether a message may steer this client.
 */
#include "features/meeting_session/domain/wire/server_topic_sender.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/wire/metadata_decoding.h"

namespace kelvara::room {

bool mayCarryServerTopic(const platform::media::DataMessage &message)
{
    if (message.senderIdentity.isEmpty())
        return true;
    // An identity without a listed participant has no metadata to prove rights, so it is refused.
    if (!message.sender)
        return false;
    const auto meta = decodeParticipantMeta(*message.sender);
    return meta && isModerator(*meta);
}

} // namespace kelvara::room
