#pragma once

#include "platform/permissions/permission_service.h"

#include <QHash>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace kelvara::testing {

// Camera and microphone permissions as a test sets them (both granted at first). A request
// answers the status set for after a request, which then holds; every answer can be made to
// take a while, so that a test sees what happens meanwhile.
class FakePermissionService final : public platform::PermissionService {
public:
    using DeviceKind = platform::DeviceKind;
    using PermissionStatus = platform::PermissionStatus;

    void setStatus(DeviceKind kind, PermissionStatus status)
    {
        m_status[kind] = status;
        m_afterRequest[kind] = status;
    }
    // What a request answers (and the status from then on).
    void setStatusAfterRequest(DeviceKind kind, PermissionStatus status)
    {
        m_afterRequest[kind] = status;
    }
    void setAnswerDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    [[nodiscard]] int requests(DeviceKind kind) const { return m_requests.value(kind); }

    QCoro::Task<PermissionStatus> status(DeviceKind kind) override
    {
        co_await wait();
        co_return m_status.value(kind, PermissionStatus::Granted);
    }
    QCoro::Task<PermissionStatus> request(DeviceKind kind) override
    {
        ++m_requests[kind];
        co_await wait();
        m_status[kind] = m_afterRequest.value(kind, PermissionStatus::Granted);
        co_return m_status[kind];
    }

private:
    QCoro::Task<> wait() const
    {
        if (m_delay.count() > 0)
            co_await QCoro::sleepFor(m_delay);
    }

    QHash<DeviceKind, PermissionStatus> m_status;
    QHash<DeviceKind, PermissionStatus> m_afterRequest;
    QHash<DeviceKind, int> m_requests;
    std::chrono::milliseconds m_delay{0};
};

} // namespace kelvara::testing
