#include "platform/background_service/background_service.h"

namespace kelvara::platform {

void BackgroundServiceContext::prepareServiceContextOnce()
{
    if (m_prepared)
        return;
    m_prepared = true;
    registerPlugins();
}

LocalNotifications &BackgroundServiceContext::localNotifications()
{
    if (!m_notifications)
        m_notifications = makeLocalNotifications();
    return *m_notifications;
}

} // namespace kelvara::platform
