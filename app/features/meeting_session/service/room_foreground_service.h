#pragma once

#include "platform/background_service/background_service.h"
#include "platform/notifications/local_notifications.h"

#include <qcorotask.h>

#include <QString>

namespace kelvara::room {

// The background service of an ongoing meeting: while a runner keeps it in the foreground it
// shows that a meeting is in progress, and a "stopService" message clears every notice of the
// program and ends the run. No desktop runner ever starts it; it keeps no state of its own
// beyond the notice's texts, which its owner gives (the service sits below the feature's texts).
class RoomForegroundService final {
public:
    static constexpr int kOngoingNoticeId = 222;

    RoomForegroundService(QString noticeTitle, QString noticeText);

    [[nodiscard]] platform::LocalNotice ongoingNotice() const;

    // The runner's entry: returns once set up; the message subscription keeps the run going.
    QCoro::Task<> onStart(platform::BackgroundServiceInstance &service) const;

private:
    QString m_noticeTitle;
    QString m_noticeText;
};

} // namespace kelvara::room
