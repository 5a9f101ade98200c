#pragma once

#include "models/records/room_records.h"

#include <QString>

// The reactions as they are drawn.
namespace kelvara::room {

// The button picture and the animation of a reaction; empty for none.
[[nodiscard]] QString reactionImageAsset(models::ReactionType type);
[[nodiscard]] QString reactionAnimationAsset(models::ReactionType type);

} // namespace kelvara::room
