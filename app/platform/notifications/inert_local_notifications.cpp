/*
 * Answers both calls with success at once and does nothing, so callers need no special case.
 */
#include "platform/notifications/inert_local_notifications.h"

namespace kelvara::platform {

QCoro::Task<FailureOr<Unit>> InertLocalNotifications::show(LocalNotice notice)
{
    Q_UNUSED(notice);
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> InertLocalNotifications::cancelAll()
{
    co_return Unit{};
}

} // namespace kelvara::platform
