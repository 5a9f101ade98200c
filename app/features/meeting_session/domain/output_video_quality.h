#pragma once

#include "core/settings/app_config_enums.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "platform/media/participant.h"

#include <qcorotask.h>

namespace kelvara::room {

// Restarts the participant's camera tracks, in their order, at the quality's capture preset.
// A failed one leaves the rest to go on; the first failure is the result.
QCoro::Task<platform::media::MediaResult>
selectOutputVideoQuality(platform::media::ParticipantPtr participant,
                         core::VideoOutputQuality quality);

// The same for the user's participants of a meeting: the sub-room's first, then the main
// room's.
QCoro::Task<platform::media::MediaResult>
selectOutputVideoQualityInMeeting(models::RoomNewState state, core::VideoOutputQuality quality);

} // namespace kelvara::room
