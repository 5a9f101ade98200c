/*
 * Translates a failed gRPC reply into the app's failure types. The status code alone always yields
 * a failure; the server's wording can yield a more precise one, or nothing when no known phrase
 * occurs. The functions keep no state and can be called in any order.
 */
#include "protocol/backend/grpc/grpc_status_failure.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

Failure mapGrpcStatusToFailure(grpc::StatusCode code)
{
    switch (code) {
    case grpc::StatusCode::CANCELLED:
        return CancelledFailure{};
    case grpc::StatusCode::INVALID_ARGUMENT:
        return InvalidArgumentFailure{};
    case grpc::StatusCode::DEADLINE_EXCEEDED:
        return DeadlineExceededFailure{};
    case grpc::StatusCode::NOT_FOUND:
        return NotFoundFailure{};
    case grpc::StatusCode::ALREADY_EXISTS:
        return AlreadyExistsFailure{};
    case grpc::StatusCode::PERMISSION_DENIED:
        return PermissionDeniedFailure{};
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
        return ResourceExhaustedFailure{};
    case grpc::StatusCode::FAILED_PRECONDITION:
        return FailedPreconditionFailure{};
    case grpc::StatusCode::ABORTED:
        return AbortedFailure{};
    case grpc::StatusCode::OUT_OF_RANGE:
        return OutOfRangeFailure{};
    case grpc::StatusCode::UNIMPLEMENTED:
        return UnimplementedFailure{};
    case grpc::StatusCode::INTERNAL:
        return InternalFailure{};
    case grpc::StatusCode::UNAVAILABLE:
        return UnavailableFailure{};
    case grpc::StatusCode::DATA_LOSS:
        return DataLossFailure{};
    case grpc::StatusCode::UNAUTHENTICATED:
        return UnauthenticatedFailure{};
    // Also needed because a status code can be a number outside the enum.
    default:
        return UnknownFailure{};
    }
}

std::optional<Failure> failureOfServerText(grpc::StatusCode code, const QString &message)
{
    if (message.isEmpty())
        return std::nullopt;
    if (code == grpc::StatusCode::PERMISSION_DENIED) {
        const std::array<std::pair<QString, Failure>, 6> refusals{{
            {u"user banned"_s, UserBannedFailure{}},
            {u"user not zq authorized"_s, AuthorizedUsersOnlyFailure{}},
            {u"you\u0060ve already accepted another invite"_s, AnotherInviteAcceptedFailure{}},
            {u"invite not found"_s, InviteNotFoundFailure{}},
            {u"permission denied to create room with such privacy"_s, RoomPrivacyDeniedFailure{}},
            {u"invite settled by another user"_s, InviteAlreadyUsedFailure{}},
        }};
        // With no match, control falls through to the nullopt at the end, since the next test
        // wants another code.
        for (const auto &[text, failure] : refusals)
            if (message.contains(text))
                return failure;
    }
    // UNKNOWN says nothing by itself, so only this phrase sets the case apart.
    if (code == grpc::StatusCode::UNKNOWN && message.contains(u"room is temporary"_s))
        return NonPermanentRoomFailure{};
    return std::nullopt;
}

bool saysUserDoesNotExist(const QString &message)
{
    // Matches part of a longer message too, but only with this case and a straight apostrophe.
    return message.contains(u"user doesn't exist"_s);
}

} // namespace kelvara::protocol
