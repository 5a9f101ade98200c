/*
 * Turns the server's error codes into the program's failure types and works out how long to wait
 * before a retry. Both functions keep no state of their own.
 */
#include "platform/realtime/realtime_settings.h"

#include <QRandomGenerator>

#include <algorithm>

namespace kelvara::realtime {

Failure failureOfErrorCode(int code)
{
    switch (code) {
    case error_code::unauthorized:
    case error_code::tokenExpired:
        return UnauthenticatedFailure{};
    case error_code::permissionDenied:
        return PermissionDeniedFailure{};
    case error_code::unknownChannel:
        return NotFoundFailure{};
    case error_code::alreadySubscribed:
        return AlreadyExistsFailure{};
    case error_code::limitExceeded:
    case error_code::tooManyRequests:
        return ResourceExhaustedFailure{};
    case error_code::badRequest:
        return InvalidArgumentFailure{};
    case error_code::notAvailable:
        return UnavailableFailure{};
    // Code 100 (internal) lands here too, as does a code without a case above.
    default:
        return ServerErrorFailure{};
    }
}

std::chrono::milliseconds backoffDelay(int attempt, std::chrono::milliseconds min,
                                       std::chrono::milliseconds max)
{
    // The shift stops at 20, so a long run of attempts cannot overflow the 64-bit value before the
    // cap applies.
    const int shift = std::clamp(attempt, 0, 30);
    const qint64 full = std::min<qint64>(max.count(), min.count() << std::min(shift, 20));
    const qint64 half = full / 2;
    // bounded() excludes its upper end, hence the + 1. With 500 ms, 20 s and attempt 3, full is
    // 4000 and the result lies between 2000 and 4000.
    return std::chrono::milliseconds(
        half + qint64(QRandomGenerator::global()->bounded(quint64(full - half) + 1)));
}

} // namespace kelvara::realtime
