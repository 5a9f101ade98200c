#pragma once

#include "base/failures/failure.h"
#include "core/database/database_rows.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kelvara::protocol {

// The export's file name for the moment `at`: app_logs_created_on_<yyyy-MM-dd>_at_<HH-mm-ss>.txt.
[[nodiscard]] QString logsFileName(const QDateTime &at);

// Appends the JSON text of the row's record, as logModelToJsonText(logModelFromRow(row)) in
// UTF-8.
void appendLogRowJson(QByteArray &out, const core::LogSqlModel &row);

// Writes `rows` into a new file in `folder`, one record's JSON text per block and an empty line
// between blocks, written as they are made, not gathered first. The name is logsFileName(at);
// when a file has it already, "_2", "_3" … go before ".txt": an export never overwrites.
// Blocking: for a worker. The path, or UploadFileFailure naming the reason in the debug log.
[[nodiscard]] FailureOr<QString> writeLogsFile(const QList<core::LogSqlModel> &rows,
                                               const QString &folder, const QDateTime &at);

} // namespace kelvara::protocol
