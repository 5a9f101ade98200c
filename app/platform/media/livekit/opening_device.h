#pragma once

namespace kelvara::platform::media {

// Set on the pipeline queue while a device opens: its errors come back as the
// caller's result, and the old source (if any) runs on.
class OpeningDevice {
public:
    OpeningDevice() { t_opening = true; }
    ~OpeningDevice() { t_opening = false; }
    OpeningDevice(const OpeningDevice &) = delete;
    OpeningDevice &operator=(const OpeningDevice &) = delete;

    // Whether this thread is opening a device now.
    static bool inProgress() { return t_opening; }

private:
    static inline thread_local bool t_opening = false;
};

} // namespace kelvara::platform::media
