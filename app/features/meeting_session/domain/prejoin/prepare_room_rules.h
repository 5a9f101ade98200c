#pragma once

#include "base/failures/failure.h"
#include "models/records/room_records.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// What the pre-join screen decides from plain values.
namespace kelvara::room {

// The name may be used to join: at least two UTF-16 units once trimmed.
[[nodiscard]] bool isJoinNameValid(const QString &name);

// Planned for a moment not yet passed, and the user is not its owner.
[[nodiscard]] bool isPlannedForLater(const models::RoomInfoEntity &room, const QString &userId,
                                     const QDateTime &now);

// Which refusal page a failed join check shows; none when the failure's own text is shown.
enum class JoinRefusal { invitationNotFound, privateMeeting, noSuchMeeting };
[[nodiscard]] std::optional<JoinRefusal> joinRefusalOf(const Failure *failure);

// Whole hours (not wrapped), minutes and seconds, two digits each: "26:00:05".
[[nodiscard]] QString countdownText(std::chrono::seconds left);

} // namespace kelvara::room
