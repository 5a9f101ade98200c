/*
 * Holds pre-join decisions as free functions without state, so each result depends on the
 * arguments alone, including the current time, which the caller passes in.
 */
#include "features/meeting_session/domain/prejoin/prepare_room_rules.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

bool isJoinNameValid(const QString &name)
{
    // " A " trims to one unit and is refused.
    return name.trimmed().size() >= 2;
}

bool isPlannedForLater(const models::RoomInfoEntity &room, const QString &userId,
                       const QDateTime &now)
{
    // A room without a planned time is not held back, and one planned for exactly `now` still is.
    return room.plannedAt && *room.plannedAt >= now && room.ownerId != userId;
}

std::optional<JoinRefusal> joinRefusalOf(const Failure *failure)
{
    if (!failure)
        return JoinRefusal::noSuchMeeting;
    if (failure->is<InviteNotFoundFailure>())
        return JoinRefusal::invitationNotFound;
    if (failure->is<AuthorizedUsersOnlyFailure>())
        return JoinRefusal::privateMeeting;
    // These three give no refusal page; a failure of a kind not named here ends at noSuchMeeting.
    if (failure->is<AnotherInviteAcceptedFailure>() || failure->is<InviteAlreadyUsedFailure>() ||
        failure->is<UserBannedFailure>())
        return std::nullopt;
    return JoinRefusal::noSuchMeeting;
}

QString countdownText(std::chrono::seconds left)
{
    // Time already run out shows as 00:00:00, not as negative parts.
    const qint64 total = std::max<qint64>(0, left.count());
    const auto two = [](qint64 value) { return u"%1"_s.arg(value, 2, 10, QChar(u'0')); };
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    return two(total / 3600) + u':' + two(total / 60 % 60) + u':' + two(total % 60);
}

} // namespace kelvara::room
