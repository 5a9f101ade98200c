#pragma once

#include "models/records/room_records.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The reactions as they travel and as they are drawn.
namespace kelvara::room {

// A real reaction is well under 200 bytes; anything longer is not one.
inline constexpr qsizetype kMaxReactionPayloadBytes = qsizetype{4} * 1024;

// Reads a "roomReaction" payload: one UTF-8 JSON object with a string displayName and a known
// reactionType. A finite xPos is kept within [0, 1); any other xPos is left out, and the reaction
// is placed at random when shown. Nothing for anything else.
[[nodiscard]] std::optional<models::RoomReactionPayload>
decodeRoomReactionPayload(QByteArrayView bytes);

// The button picture and the animation of a reaction; empty for none.
[[nodiscard]] QString reactionImageAsset(models::ReactionType type);
[[nodiscard]] QString reactionAnimationAsset(models::ReactionType type);

} // namespace kelvara::room
