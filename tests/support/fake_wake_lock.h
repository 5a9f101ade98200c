#pragma once

#include "platform/wake_lock/wake_lock.h"

namespace kelvara::testing {

// A wake lock that counts how it was taken and let go.
class FakeWakeLock final : public platform::WakeLock {
public:
    void acquire() override
    {
        ++acquired;
        m_held = true;
    }
    void release() override
    {
        ++released;
        m_held = false;
    }
    [[nodiscard]] bool isHeld() const override { return m_held; }

    int acquired = 0;
    int released = 0;

private:
    bool m_held = false;
};

} // namespace kelvara::testing
