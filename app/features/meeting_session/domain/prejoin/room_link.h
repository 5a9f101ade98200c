#pragma once

#include "base/failures/failure.h"
#include "models/room/room_prepare_values.h"

#include <QString>

#include <optional>

namespace kelvara::room {

// Entered texts longer than this (in UTF-8) are no meeting of ours.
inline constexpr qsizetype kMaxRoomLinkBytes = 2048;

// The meeting that a typed number or a pasted link names, read against the web base address
// `mainUrl`: what core::meetingOfJoinText finds in the trimmed text, else the whole trimmed text
// as the room id (the backend then says whether such a room exists). A text over
// kMaxRoomLinkBytes or with control characters is RoomNotFoundFailure: no such room is worth
// asking the server about.
[[nodiscard]] FailureOr<models::RoomConnectInfoPayload> parseRoomLink(const QString &mainUrl,
                                                                      const QString &entered);

// What the paste-a-link field opens without asking the backend first: a link of the web base
// to "room/<id>" gives that room with its invitation; a text that is no link gives the room of
// the whole text; a link of any other form gives nothing, and the field says it is wrong.
[[nodiscard]] std::optional<models::RoomConnectInfoPayload> roomLinkToOpen(const QString &mainUrl,
                                                                           const QString &text);

// The links of a meeting: `mainUrl`, then "/room/" (participants) or "/broadcast/" (viewers),
// then the id percent-encoded as one path segment. A base ending in "/" gets no second slash.
[[nodiscard]] QString participantLink(const QString &mainUrl, const QString &roomId);
[[nodiscard]] QString viewerLink(const QString &mainUrl, const QString &roomId);

} // namespace kelvara::room
