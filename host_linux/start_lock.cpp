#include "start_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvara::host {

StartLock::StartLock(QString path)
    : m_path(std::move(path))
{
}

StartLock::~StartLock()
{
    unlock();
}

bool StartLock::lock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int taken = -1;
    do {
        taken = ::flock(fd, LOCK_EX);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

// The file stays: removing it would let a waiting start lock an unlinked copy.
void StartLock::unlock()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace kelvara::host
