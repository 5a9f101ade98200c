#pragma once

#include "base/failures/failure.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"

namespace kelvara::room {

// The room metadata while none is known: nothing owned, nothing set, started now (startTS in
// seconds, as the server writes it).
[[nodiscard]] models::RoomMeta emptyRoomMeta();

// The longest metadata text read; the server's own texts stay far below it.
inline constexpr qsizetype kMaxMetadataBytes = qsizetype{64} * 1024;

// A participant's metadata text read into its record; no text is the empty record. A text that
// is no JSON object of the metadata's form, or longer than kMaxMetadataBytes, is a
// JsonFormatFailure.
[[nodiscard]] FailureOr<models::ParticipantMeta>
decodeParticipantMeta(const platform::media::Participant &participant);
[[nodiscard]] FailureOr<models::ParticipantMeta> decodeParticipantMetaText(const QString &text);

// The room's metadata text read into its record; no text is emptyRoomMeta(). A text that is no
// JSON object of the metadata's form, or longer than kMaxMetadataBytes, is a JsonFormatFailure.
[[nodiscard]] FailureOr<models::RoomMeta>
decodeRoomMetadata(const platform::media::MediaRoom &room);
[[nodiscard]] FailureOr<models::RoomMeta> decodeRoomMetadataText(const QString &text);

} // namespace kelvara::room
