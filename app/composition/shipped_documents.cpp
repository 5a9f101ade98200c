#include "composition/shipped_documents.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
Q_LOGGING_CATEGORY(lcDocuments, "kelvara.documents")

// The copy's path, or empty when the document cannot be written out.
QString copyOut(const QString &asset, const QString &folder)
{
    QFile source(u":/"_s + asset);
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly))
        return {};
    QString path = QDir(folder).filePath(QFileInfo(asset).fileName());
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) < 0 || !copy.commit())
        return {};
    return path;
}

QCoro::Task<> openCopy(std::shared_ptr<platform::UrlLauncher> launcher, QString asset,
                       QString folder)
{
    auto copying = QtConcurrent::run([asset, folder] { return copyOut(asset, folder); });
    const QString path = co_await copying;
    if (path.isEmpty())
        qCWarning(lcDocuments).noquote() << "could not write out" << asset;
    else if (!launcher->openLocalFile(path))
        qCWarning(lcDocuments).noquote() << "no viewer opened" << asset;
}
} // namespace

void openShippedDocument(std::shared_ptr<platform::UrlLauncher> launcher, const QString &asset,
                         const QString &folder)
{
    // Runs to its end on its own; it holds what it needs.
    openCopy(std::move(launcher), asset, folder);
}

QString shippedDocumentsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(u"documents"_s);
}

} // namespace kelvara::composition
