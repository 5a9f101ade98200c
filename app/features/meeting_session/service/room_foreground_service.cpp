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

platform::LocalNotice RoomForegroundService::ongoingNotice()
{
    // Russian in every interface language.
    return {kOngoingNoticeId, u"Идет конференция"_s, u"Нажмите чтобы вернуться"_s, {}};
}

QCoro::Task<> RoomForegroundService::onStart(platform::BackgroundServiceInstance &service) const
{
    auto &context = service.context();
    context.prepareServiceContextOnce();
    auto &notifications = context.localNotifications();
    QObject::connect(&service, &platform::BackgroundServiceInstance::messageReceived, &service,
                     [&service, &notifications](const QString &method) {
                         if (method == kStopMethod)
                             onStopServiceRequested(service, notifications);
                     });

    const QPointer<platform::BackgroundServiceInstance> alive(&service);
    const auto foreground = co_await service.isForegroundService();
    if (!alive || !foreground.value_or(false))
        co_return;
    const auto shown = co_await notifications.show(ongoingNotice());
    // The run goes on without its notice.
    if (!shown)
        qCWarning(serviceLog).noquote()
            << "The ongoing-meeting notice was not shown:" << failureText(shown.error());
}

} // namespace kelvara::room
