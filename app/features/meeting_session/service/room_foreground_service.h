#pragma once

#include "platform/background_service/background_service.h"
#include "platform/notifications/local_notifications.h"

#include <qcorotask.h>

namespace kelvara::room {

// The background service of an ongoing meeting: while a runner keeps it in the foreground it
// shows that a meeting is in progress, and a "stopService" message clears every notice of the
// program and ends the run. No desktop runner ever starts it; it keeps no state of its own.
class RoomForegroundService final {
public:
    static constexpr int kOngoingNoticeId = 222;
    [[nodiscard]] static platform::LocalNotice ongoingNotice();

    // The runner's entry: returns once set up; the message subscription keeps the run going.
    QCoro::Task<> onStart(platform::BackgroundServiceInstance &service) const;
};

} // namespace kelvara::room
