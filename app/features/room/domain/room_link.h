#pragma once

#include "base/failures/failure.h"
#include "models/room/room_prepare_values.h"

#include <QString>

namespace kelvara::room {

// Entered texts longer than this (in UTF-8) are no meeting of ours.
inline constexpr qsizetype kMaxRoomLinkBytes = 2048;

// The meeting that a typed number or a pasted link names, read against the web base address
// `mainUrl`. The text is trimmed first. One of our meeting links (http or https, the host of
// `mainUrl` after IDNA and case folding, the same effective port, no user info, the path
// "/room/<id>") gives its room id and its "invite" query item; any other text is taken whole
// as the room id. A text over kMaxRoomLinkBytes or with control characters is
// RoomNotFoundFailure: no such room is worth asking the server about.
[[nodiscard]] FailureOr<models::RoomConnectInfoPayload> parseRoomLink(const QString &mainUrl,
                                                                      const QString &entered);

// The link that lets people join the meeting as participants: `mainUrl` + "/room/" + id.
[[nodiscard]] QString participantLink(const QString &mainUrl, const QString &roomId);

} // namespace kelvara::room
