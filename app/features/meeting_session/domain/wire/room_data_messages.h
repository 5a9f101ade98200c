#pragma once

#include "base/failures/failure.h"
#include "models/records/room_records.h"
#include "platform/media/room_event.h"

#include <QString>

// Data messages of a media room as the meeting takes them.
namespace kelvara::room {

inline const QString kRoomReactionTopic = QStringLiteral("roomReaction");
inline const QString kRemovedFromSubRoomTopic = QStringLiteral("removedFromSubRoom");

// The largest payload taken; the meeting's own messages are a few hundred bytes.
inline constexpr qsizetype kMaxDataMessageBytes = qsizetype{16} * 1024;

// A known topic with UTF-8 text of at most kMaxDataMessageBytes; the server's topics only from
// the server itself or from a moderator of the room it came through. Reactions from anyone.
[[nodiscard]] bool isAcceptedDataMessage(const platform::media::DataMessage &message);

// A peer's reaction, named after the sending participant, not after what its payload claims.
// Fails for a payload that does not read (decodeRoomReactionPayload) and for a sender the room
// does not list.
[[nodiscard]] FailureOr<models::RoomReactionEntity>
receivedReaction(const platform::media::DataMessage &message);

} // namespace kelvara::room
