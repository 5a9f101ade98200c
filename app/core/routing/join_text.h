#pragma once

#include "core/routing/meeting_link.h"

#include <QString>

#include <optional>

namespace kelvara::core {

// The meeting that a text typed or pasted into a join field names, read against the web base
// address `mainUrl`; none when it names no meeting of ours. The text is trimmed first. A meeting
// code (a valid meeting id) is that room. A link counts when it is http or https, has the host of
// `mainUrl` in any case (after IDNA) with the same effective port and no user info, and the path
// "/room/<id>" with at most one trailing slash; its "invite" query item, when present, must be a
// valid id. Viewer links, other paths, hosts and schemes, and empty text are none.
[[nodiscard]] std::optional<MeetingLink> meetingOfJoinText(const QString &mainUrl,
                                                           const QString &text);

} // namespace kelvara::core
