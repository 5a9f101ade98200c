#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

class QWidget;

namespace kelvara::room {

// The card's block: bans the participant in its media room (nothing without one) and, once the
// backend has answered, tells over host's window "The participant is blocked" or why not. The
// answer is awaited beside the card, which closes when the banned one leaves.
void blockParticipant(QWidget *host, ModeratorHolder &moderation, const QString &roomId,
                      const models::ParticipantWithMeta &target);

} // namespace kelvara::room
