#include "protocol/event_log/log_file_writer.h"

#include "protocol/event_log/log_model.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

Q_LOGGING_CATEGORY(lcLogExport, "kelvara.events.export")

constexpr int kMaxNameTries = 1000;

QString numbered(const QString &name, int attempt)
{
    if (attempt == 1)
        return name;
    return name.chopped(4) + u"_%1.txt"_s.arg(attempt);
}

} // namespace

QString logsFileName(const QDateTime &at)
{
    return u"app_logs_created_on_"_s + at.toString(u"yyyy-MM-dd"_s) + u"_at_"_s +
           at.toString(u"HH-mm-ss"_s) + u".txt"_s;
}

FailureOr<QString> writeLogsFile(const QList<core::LogSqlModel> &rows, const QString &folder,
                                 const QDateTime &at)
{
    if (folder.isEmpty() || !QDir(folder).exists()) {
        qCWarning(lcLogExport).noquote() << "No Downloads folder to export the logs to:" << folder;
        return failureOf(UploadFileFailure{});
    }
    const QString name = logsFileName(at);
    QFile file;
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        file.setFileName(QDir(folder).filePath(numbered(name, attempt)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists())
            break; // opened, or refused for another reason than the name being taken
    }
    if (!file.isOpen()) {
        qCWarning(lcLogExport).noquote()
            << "Cannot write the log file" << file.fileName() << ":" << file.errorString();
        return failureOf(UploadFileFailure{});
    }
    qint64 characters = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QByteArray block = logModelToJsonText(logModelFromRow(rows[i])).toUtf8();
        if (i > 0)
            block.prepend("\n\n");
        characters += block.size();
        if (file.write(block) != block.size()) {
            qCWarning(lcLogExport).noquote()
                << "Writing the log file failed:" << file.errorString();
            file.remove();
            return failureOf(UploadFileFailure{});
        }
    }
    if (!file.flush()) {
        file.remove();
        return failureOf(UploadFileFailure{});
    }
    file.close();
    // Lengths and the path only: the records may hold what is not for the console.
    qCInfo(lcLogExport).noquote() << u"Generated Log Text: %1 characters"_s.arg(characters);
    qCInfo(lcLogExport).noquote() << u"LOGS TEXT FILE PATH: "_s + file.fileName();
    return file.fileName();
}

} // namespace kelvara::protocol
