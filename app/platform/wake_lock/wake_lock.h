#pragma once

namespace kelvara::platform {

// Keeps the screen from blanking while held (the meeting page is shown).
class WakeLock {
public:
    virtual ~WakeLock() = default;
    virtual void acquire() = 0;
    virtual void release() = 0;
    [[nodiscard]] virtual bool isHeld() const = 0;
};

} // namespace kelvara::platform
