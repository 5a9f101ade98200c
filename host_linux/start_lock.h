#pragma once

#include <QString>

namespace kelvara::host {

// An exclusive advisory lock (flock) on a per-user file. The kernel drops it when its
// holder exits or crashes, so a killed start never leaves a stale lock, and taking it
// writes nothing: no disk sync on the way to the first frame.
class StartLock final {
public:
    explicit StartLock(QString path);
    ~StartLock();
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;

    // Blocks until this process holds the lock; false when the file cannot be opened.
    bool lock();
    void unlock();
    [[nodiscard]] QString fileName() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace kelvara::host
