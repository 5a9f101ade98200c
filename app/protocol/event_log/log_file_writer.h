#pragma once

#include "base/failures/failure.h"
#include "core/database/log_row_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace kelvara::protocol {

// The export's file name for the moment `at`: app_logs_created_on_<yyyy-MM-dd>_at_<HH-mm-ss>.txt.
[[nodiscard]] QString logsFileName(const QDateTime &at);

// Appends the JSON text of the row's record: logModelToJsonText(logModelFromRow(model)) in
// UTF-8, for the model Qt's query reads from the same row.
void appendLogRowJson(QByteArray &out, const core::LogRowText &row);

// A new file in `folder` that rows are written into as they come, one record's JSON text per
// block and an empty line between blocks. The name is logsFileName(at); when a file has it
// already, "_2", "_3" … go before ".txt": an export never overwrites. Blocking: for workers,
// one at a time.
class LogFileWriter final {
public:
    LogFileWriter(QString folder, QDateTime at);
    // False once the file cannot be made or written; nothing more is taken then.
    bool append(const core::LogRowText &row);
    // Completes the file and gives its path; with `complete` false (the rows did not all come)
    // the file goes. UploadFileFailure naming the reason in the debug log when it cannot be had.
    [[nodiscard]] FailureOr<QString> finish(bool complete);
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    bool open();
    bool writeBlock();
    bool fail();

    QString m_folder;
    QDateTime m_at;
    QFile m_file;
    QByteArray m_block;
    qint64 m_characters = 0;
    bool m_rows = false;
    bool m_failed = false;
};

} // namespace kelvara::protocol
