#pragma once

#include "platform/notifications/local_notifications.h"

namespace kelvara::platform {

// The desktop's notification area for this program: it shows none of its own notices (the
// only one, the ongoing meeting's, belongs to a background service the desktop never runs).
class InertLocalNotifications final : public LocalNotifications {
public:
    QCoro::Task<FailureOr<Unit>> show(LocalNotice notice) override;
    QCoro::Task<FailureOr<Unit>> cancelAll() override;
};

} // namespace kelvara::platform
