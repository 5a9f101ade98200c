#pragma once

#include "support/fake_local_notifications.h"

#include "platform/background_service/background_service.h"

#include <memory>
#include <optional>

namespace kelvara::testing {

// One execution context whose plugin registrations are counted and whose notification area
// is a FakeLocalNotifications.
class FakeServiceContext final : public platform::BackgroundServiceContext {
public:
    int pluginRegistrations = 0;
    FakeLocalNotifications *notifications = nullptr; // once made

protected:
    void registerPlugins() override { ++pluginRegistrations; }
    std::unique_ptr<platform::LocalNotifications> makeLocalNotifications() override
    {
        auto made = std::make_unique<FakeLocalNotifications>();
        notifications = made.get();
        return made;
    }
};

class FakeServiceInstance final : public platform::BackgroundServiceInstance {
public:
    FakeServiceInstance(FakeServiceContext &context, std::optional<bool> foreground)
        : m_context(context)
        , m_foreground(foreground)
    {
    }

    platform::BackgroundServiceContext &context() override { return m_context; }
    QCoro::Task<std::optional<bool>> isForegroundService() override { co_return m_foreground; }
    void stopSelf() override { stopped = true; }

    bool stopped = false;

private:
    FakeServiceContext &m_context;
    std::optional<bool> m_foreground;
};

// Runs the configured entry in one context of its own, each start as a new run there.
class FakeBackgroundServiceRunner final : public platform::BackgroundServiceRunner {
public:
    void configure(Entry onStart) override { m_entry = std::move(onStart); }
    QCoro::Task<bool> start() override
    {
        if (!m_entry || isRunning())
            co_return false;
        m_run = std::make_unique<FakeServiceInstance>(m_context, foregroundMode);
        co_await m_entry(*m_run);
        co_return true;
    }
    void invoke(const QString &method, const QVariantMap &args = {}) override
    {
        if (isRunning())
            Q_EMIT m_run->messageReceived(method, args);
    }
    [[nodiscard]] bool isRunning() const override { return m_run && !m_run->stopped; }

    [[nodiscard]] FakeServiceContext &context() { return m_context; }
    // What the runs that start later answer: a foreground mode on or off, or none.
    std::optional<bool> foregroundMode = true;

private:
    Entry m_entry;
    FakeServiceContext m_context;
    std::unique_ptr<FakeServiceInstance> m_run;
};

} // namespace kelvara::testing
