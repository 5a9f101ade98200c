#include "protocol/grpc/grpc_status_failure.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

Failure mapGrpcStatusToFailure(int code)
{
    switch (code) {
    case 1:
        return CancelledFailure{};
    case 3:
        return InvalidArgumentFailure{};
    case 4:
        return DeadlineExceededFailure{};
    case 5:
        return NotFoundFailure{};
    case 6:
        return AlreadyExistsFailure{};
    case 7:
        return PermissionDeniedFailure{};
    case 8:
        return ResourceExhaustedFailure{};
    case 9:
        return FailedPreconditionFailure{};
    case 10:
        return AbortedFailure{};
    case 11:
        return OutOfRangeFailure{};
    case 12:
        return UnimplementedFailure{};
    case 13:
        return InternalFailure{};
    case 14:
        return UnavailableFailure{};
    case 15:
        return DataLossFailure{};
    case 16:
        return UnauthenticatedFailure{};
    default:
        return UnknownFailure{};
    }
}

std::optional<Failure> failureOfServerText(int code, const QString &message)
{
    if (message.isEmpty())
        return std::nullopt;
    if (code == 7) {
        const std::array<std::pair<QString, Failure>, 6> refusals{{
            {u"user banned"_s, UserBannedFailure{}},
            {u"user not zq authorized"_s, AuthorizedUsersOnlyFailure{}},
            {u"you\u0060ve already accepted another invite"_s, AnotherInviteAcceptedFailure{}},
            {u"invite not found"_s, InviteNotFoundFailure{}},
            {u"permission denied to create room with such privacy"_s, RoomPrivacyDeniedFailure{}},
            {u"invite settled by another user"_s, InviteAlreadyUsedFailure{}},
        }};
        for (const auto &[text, failure] : refusals)
            if (message.contains(text))
                return failure;
    }
    if (code == 2 && message.contains(u"room is temporary"_s))
        return NonPermanentRoomFailure{};
    return std::nullopt;
}

bool saysUserDoesNotExist(const QString &message)
{
    return message.contains(u"user doesn't exist"_s);
}

} // namespace kelvara::protocol
