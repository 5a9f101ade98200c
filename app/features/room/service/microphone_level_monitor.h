#pragma once

namespace kelvara::room {

// The microphone level watch of a meeting. Nothing on the desktop starts it, so it holds no
// recorder yet; the meeting holder makes one and closes it with itself.
class MicrophoneLevelMonitor final {
public:
    [[nodiscard]] bool isClosed() const { return m_closed; }
    void close() { m_closed = true; }

private:
    bool m_closed = false;
};

} // namespace kelvara::room
