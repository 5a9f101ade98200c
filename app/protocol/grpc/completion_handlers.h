#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kelvara::protocol {

// Counts the completion handlers gRPC still holds. A handler owns its call's context,
// and a context holds a reference to its channel: had a handler the last one, the
// channel would be destroyed on gRPC's completion thread, which then joins itself and
// frees the queue it is still reading. So channels are let go only while none is left.
class CompletionHandlers final {
public:
    // Kept by one handler; released after everything else the handler holds.
    class Hold {
    public:
        explicit Hold(std::shared_ptr<CompletionHandlers> handlers);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        std::shared_ptr<CompletionHandlers> m_handlers;
    };

    [[nodiscard]] bool none() const;
    // Waits up to `limit` for the last handler to go; false if some are still held.
    [[nodiscard]] bool waitForNone(std::chrono::milliseconds limit);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_gone;
    int m_held = 0;
};

} // namespace kelvara::protocol
