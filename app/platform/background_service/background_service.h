#pragma once

#include "platform/notifications/local_notifications.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::platform {

// Where a runner runs background services: an execution context of its own, sharing no memory
// with the application. What a service makes ready here serves its later runs here too.
class BackgroundServiceContext {
public:
    virtual ~BackgroundServiceContext() = default;

    // Registers the platform's plugins for code that runs here; later calls do nothing.
    void prepareServiceContextOnce();
    // This context's notification area, made on first use.
    LocalNotifications &localNotifications();

protected:
    virtual void registerPlugins() = 0;
    [[nodiscard]] virtual std::unique_ptr<LocalNotifications> makeLocalNotifications() = 0;

private:
    bool m_prepared = false;
    std::unique_ptr<LocalNotifications> m_notifications;
};

// One run of a background service, as the service's own code sees it.
class BackgroundServiceInstance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BackgroundServiceInstance() override = default;

    // The context outlives the run.
    virtual BackgroundServiceContext &context() = 0;
    // Where services have a foreground mode (a notice the user sees keeps them alive): whether
    // this one runs in it. Nothing where services have none.
    virtual QCoro::Task<std::optional<bool>> isForegroundService() = 0;
    // Ends the run.
    virtual void stopSelf() = 0;

Q_SIGNALS:
    // A message the application sent through the runner; args may be empty.
    void messageReceived(const QString &method, const QVariantMap &args);
};

// Starts a background service in an execution context of its own and carries the
// application's messages to it.
class BackgroundServiceRunner {
public:
    // The service's entry: it returns once set up; what it subscribes to keeps the run going.
    using Entry = std::function<QCoro::Task<>(BackgroundServiceInstance &service)>;

    virtual ~BackgroundServiceRunner() = default;
    // The entry that later starts run.
    virtual void configure(Entry onStart) = 0;
    // Whether a run began.
    virtual QCoro::Task<bool> start() = 0;
    // Nothing when no run is going.
    virtual void invoke(const QString &method, const QVariantMap &args = {}) = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
};

} // namespace kelvara::platform
