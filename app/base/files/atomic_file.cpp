#include "base/files/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {
Q_LOGGING_CATEGORY(lcFiles, "kelvara.storage")

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why what stands at the path cannot be a state file; empty for our own regular file.
QString foreignReason(const struct stat &status, qint64 maxBytes = kMaxStateFileBytes)
{
    if (S_ISLNK(status.st_mode))
        return u"a symbolic link"_s;
    if (S_ISDIR(status.st_mode))
        return u"a folder"_s;
    if (!S_ISREG(status.st_mode))
        return u"not a regular file"_s;
    if (status.st_uid != geteuid())
        return u"owned by another user"_s;
    if (status.st_size > maxBytes)
        return u"too large"_s;
    return {};
}

// What a look at a path found.
struct Reading {
    enum class Found { Nothing, Bytes, Foreign, Failed } found = Found::Nothing;
    QByteArray bytes;
    QString why; // what stands there (Foreign) or the error (Failed)
};

// Up to `maxBytes` + 1 bytes, so that a file that grew past the limit is seen to.
std::expected<QByteArray, QString> readBounded(int fd, qint64 seenSize, qint64 maxBytes)
{
    // As large as the file was seen (a read of the limit would take 8 MB for each file, and
    // raise the allocator's thresholds so that freed memory stays with the process).
    QByteArray bytes(qMin(seenSize, maxBytes) + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes)
                break;
            bytes.resize(qMin(done * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::unexpected(systemError());
        if (n == 0)
            break;
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

Reading readRegularFile(const QString &path, qint64 maxBytes)
{
    using Found = Reading::Found;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            return {};
        return {Found::Failed, {}, u"cannot read "_s + path + u": "_s + systemError()};
    }
    // No link is followed and no pipe blocks the open; the opened file is checked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    QString reason = foreignReason(status, maxBytes);
    if (reason.isEmpty() && fd >= 0 && ::fstat(fd, &status) == 0)
        reason = foreignReason(status, maxBytes);
    if (reason.isEmpty() && fd < 0)
        reason = u"unreadable ("_s + systemError() + u')';
    if (!reason.isEmpty()) {
        if (fd >= 0)
            ::close(fd);
        return {Found::Foreign, {}, reason};
    }
    auto bytes = readBounded(fd, qint64(status.st_size), maxBytes);
    ::close(fd);
    if (!bytes)
        return {Found::Failed, {}, u"cannot read "_s + path + u": "_s + bytes.error()};
    if (bytes->size() > maxBytes)
        return {Found::Foreign, {}, u"too large"_s};
    return {Found::Bytes, std::move(*bytes), {}};
}

// Moves a foreign entry out of the way; true when the path is free now.
bool moveForeignAside(const QString &path, const QString &reason)
{
    const auto moved = keepAside(path);
    if (!moved) {
        qCWarning(lcFiles).noquote()
            << "[files]" << path << "is" << reason << "and cannot be moved aside:" << moved.error();
        return false;
    }
    qCWarning(lcFiles).noquote() << "[files]" << path << "is" << reason << "; moved aside as"
                                 << *moved;
    return true;
}

std::expected<void, QString> makePrivateFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return std::unexpected(u"cannot create the folder "_s + folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

std::expected<void, QString> writeThroughTemporary(const QString &path, const QByteArray &bytes,
                                                   unsigned mode)
{
    // mkstemp makes the file new (never through a link) and 0600; rename replaces a link
    // itself, never its target.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(u"cannot write "_s + path + u": "_s + systemError());
    const bool written = (mode == 0600 || ::fchmod(fd, mode_t(mode)) == 0) && writeAll(fd, bytes) &&
                         ::fsync(fd) == 0;
    const QString writeError = systemError();
    ::close(fd);
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString error = written ? systemError() : writeError;
        ::unlink(temporary.constData());
        return std::unexpected(u"cannot write "_s + path + u": "_s + error);
    }
    return {};
}
} // namespace

std::expected<void, QString> clearPlaceForOwnFile(const QString &path, qint64 maxBytes)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {}; // nothing there
    const QString reason = foreignReason(status, maxBytes);
    if (reason.isEmpty() || moveForeignAside(path, reason))
        return {};
    return std::unexpected(path + u" is "_s + reason);
}

std::expected<void, QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const auto folder = makePrivateFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return folder;
    const auto cleared = clearPlaceForOwnFile(path);
    if (!cleared)
        return std::unexpected(u"cannot write "_s + cleared.error());
    return writeThroughTemporary(path, bytes, 0600);
}

std::expected<void, QString> replaceFileAtomically(const QString &path, const QByteArray &bytes,
                                                   unsigned newMode)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return std::unexpected(u"cannot create the folder of "_s + path);
    struct stat status {};
    unsigned mode = newMode;
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode))
        mode = status.st_mode & 07777;
    return writeThroughTemporary(path, bytes, mode);
}

std::expected<std::optional<QByteArray>, QString> readFileIfExists(const QString &path,
                                                                   OnForeign onForeign)
{
    Reading reading = readRegularFile(path, kMaxStateFileBytes);
    switch (reading.found) {
    case Reading::Found::Nothing:
        return std::optional<QByteArray>();
    case Reading::Found::Bytes:
        return std::optional<QByteArray>(std::move(reading.bytes));
    case Reading::Found::Failed:
        return std::unexpected(reading.why);
    case Reading::Found::Foreign:
        break;
    }
    if (onForeign == OnForeign::MoveAside)
        moveForeignAside(path, reading.why); // defaults stand in, moved or not
    else
        qCWarning(lcFiles).noquote() << "[files]" << path << "is" << reading.why << "; left be";
    return std::optional<QByteArray>();
}

std::expected<std::optional<QByteArray>, QString> readUserFileIfExists(const QString &path,
                                                                       qint64 maxBytes)
{
    Reading reading = readRegularFile(path, maxBytes);
    switch (reading.found) {
    case Reading::Found::Nothing:
        return std::optional<QByteArray>();
    case Reading::Found::Bytes:
        return std::optional<QByteArray>(std::move(reading.bytes));
    case Reading::Found::Failed:
        return std::unexpected(reading.why);
    case Reading::Found::Foreign:
        break;
    }
    return std::unexpected(path + u" is "_s + reading.why);
}

QString readOnlyReason(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat status {};
    if (::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        ((status.st_mode & S_IWUSR) == 0 || ::access(folder.constData(), W_OK) != 0))
        return u"in a read-only folder"_s;
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && (status.st_mode & S_IWUSR) == 0)
        return u"read-only"_s;
    return {};
}

std::expected<QString, QString> keepAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    const QString aside = path + u".broken-"_s + stamp;
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return std::unexpected(u"cannot move aside "_s + path + u": "_s + systemError());
    return aside;
}

} // namespace kelvara
