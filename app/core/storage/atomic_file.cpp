#include "core/storage/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kelvara::core {

std::expected<void, QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return std::unexpected(u"cannot create the folder "_s + folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(u"cannot write "_s + path + u": "_s + file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return std::unexpected(u"cannot write "_s + path + u": "_s + file.errorString());
    return {};
}

std::expected<std::optional<QByteArray>, QString> readFileIfExists(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::optional<QByteArray>();
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(u"cannot read "_s + path + u": "_s + file.errorString());
    return std::optional<QByteArray>(file.readAll());
}

std::expected<QString, QString> keepAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    const QString copy = path + u".broken-"_s + stamp;
    if (!QFile::copy(path, copy))
        return std::unexpected(u"cannot keep a copy of "_s + path);
    return copy;
}

} // namespace kelvara::core
