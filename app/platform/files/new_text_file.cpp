#include "platform/files/new_text_file.h"

#include "platform/files/safe_file_name.h"
#include "platform/paths/known_folders.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

constexpr int kMaxNumber = 999;

std::expected<QString, QString> writeNew(const QString &folder, const QString &name,
                                         const QByteArray &text)
{
    const auto made = ensureFolder(folder);
    if (!made)
        return std::unexpected(made.error());
    const QString safe = safeFileName(name);
    for (int number = 0; number <= kMaxNumber; ++number) {
        QFile file(QDir(*made).filePath(numberedFileName(safe, number)));
        // NewOnly fails on an existing name, so two writers never share one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            return std::unexpected(u"cannot write "_s + file.fileName());
        }
        if (file.write(text) != text.size())
            return std::unexpected(u"cannot write "_s + file.fileName());
        return file.fileName();
    }
    return std::unexpected(u"every name is taken"_s);
}

} // namespace

QCoro::Task<std::expected<QString, QString>> writeNewTextFile(QString folder, QString name,
                                                              QByteArray text)
{
    auto writing = QtConcurrent::run(writeNew, folder, name, text);
    auto written = co_await writing;
    co_return written;
}

} // namespace kelvara::platform
