#pragma once

#include "platform/notifications/local_notifications.h"

#include <QList>

#include <optional>

namespace kelvara::testing {

// A notification area that keeps what is on it; a test may make its calls fail.
class FakeLocalNotifications final : public platform::LocalNotifications {
public:
    QCoro::Task<FailureOr<Unit>> show(platform::LocalNotice notice) override
    {
        if (failure)
            co_return failureOf(*failure);
        shown.removeIf([&](const platform::LocalNotice &n) { return n.id == notice.id; });
        shown.append(notice);
        co_return Unit{};
    }
    QCoro::Task<FailureOr<Unit>> cancelAll() override
    {
        ++cancelAllCalls;
        if (failure)
            co_return failureOf(*failure);
        shown.clear();
        co_return Unit{};
    }

    QList<platform::LocalNotice> shown;
    int cancelAllCalls = 0;
    std::optional<Failure> failure; // every call fails with it
};

} // namespace kelvara::testing
