/*
 * Supplies three folder paths, taken from the platform or laid out under one root, and creates a
 * folder on demand. Building a KnownFolders creates nothing on disk, so a path may not exist until
 * ensureFolder has run on it.
 */
#include "platform/paths/known_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kelvara::platform {

KnownFolders::KnownFolders(QString applicationData, QString downloads, QString documents)
    : m_applicationData(std::move(applicationData))
    , m_downloads(std::move(downloads))
    , m_documents(std::move(documents))
{
}

KnownFolders KnownFolders::system()
{
    return KnownFolders(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// With the root /tmp/a, the data folder is /tmp/a/data; a relative root gives relative paths.
KnownFolders KnownFolders::under(const QString &root)
{
    const QDir dir(root);
    return KnownFolders(dir.filePath(u"data"_s), dir.filePath(u"downloads"_s),
                        dir.filePath(u"documents"_s));
}

std::expected<QString, QString> ensureFolder(const QString &folder)
{
    if (folder.isEmpty())
        return std::unexpected(u"the folder is unknown on this system"_s);
    const QDir dir(folder);
    // An existing folder keeps its permissions; only one made below is narrowed to its owner.
    if (dir.exists())
        return dir.absolutePath();
    if (!QDir().mkpath(folder))
        return std::unexpected(u"cannot create the folder "_s + folder);
    // Tokens are elsewhere, but settings and logs are still the user's own.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir.absolutePath();
}

} // namespace kelvara::platform
