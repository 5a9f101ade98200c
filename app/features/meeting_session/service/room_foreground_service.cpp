/*
 * Runs the background side of a meeting: onStart prepares the service context, subscribes to
 * messages, then shows the ongoing notice if the service is in the foreground. A stop message
 * takes the other path, clearing notices and ending the run.
 */
#include "features/meeting_session/service/room_foreground_service.h"

#include "base/state/detach.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(serviceLog, "kelvara.room.service")

const QString kStopMethod = u"stopService"_s;

QCoro::Task<> cancelAllNotifications(platform::LocalNotifications &notifications)
{
    // A failure is only logged, since nobody waits for this task's result.
    const auto cancelled = co_await notifications.cancelAll();
    if (!cancelled)
        qCWarning(serviceLog).noquote()
            << "Notices were not cleared:" << failureText(cancelled.error());
}

void onStopServiceRequested(platform::BackgroundServiceInstance &service,
                            platform::LocalNotifications &notifications)
{
    // The stop does not wait for the notification area: it ends the run whatever it answers.
    detach(cancelAllNotifications(notifications), u"Clearing the ongoing-meeting notice"_s);
    service.stopSelf();
}

} // namespace

RoomForegroundService::RoomForegroundService(QString noticeTitle, QString noticeText)
    : m_noticeTitle(std::move(noticeTitle))
    , m_noticeText(std::move(noticeText))
{
}

platform::LocalNotice RoomForegroundService::ongoingNotice() const
{
    return {kOngoingNoticeId, m_noticeTitle, m_noticeText, {}};
}

QCoro::Task<> RoomForegroundService::onStart(platform::BackgroundServiceInstance &service) const
{
    auto &context = service.context();
    context.prepareServiceContextOnce();
    auto &notifications = context.localNotifications();
    // Subscribed before the first co_await, so a stop message that comes while the foreground
    // question is pending is still handled. The service is also the connection's context, so the
    // lambda's reference to it is not used after its destruction.
    QObject::connect(&service, &platform::BackgroundServiceInstance::messageReceived, &service,
                     [&service, &notifications](const QString &method) {
                         if (method == kStopMethod)
                             onStopServiceRequested(service, notifications);
                     });

    // Taken now: the run may outlast this object.
    const platform::LocalNotice notice = ongoingNotice();
    // The service can be destroyed during the wait; the pointer then reads null, where the plain
    // reference would dangle.
    const QPointer<platform::BackgroundServiceInstance> alive(&service);
    const auto foreground = co_await service.isForegroundService();
    // A failed answer counts as "not in the foreground": no notice is shown, but the subscription
    // stays.
    if (!alive || !foreground.value_or(false))
        co_return;
    const auto shown = co_await notifications.show(notice);
    // The run goes on without its notice.
    if (!shown)
        qCWarning(serviceLog).noquote()
            << "The ongoing-meeting notice was not shown:" << failureText(shown.error());
}

} // namespace kelvara::room
