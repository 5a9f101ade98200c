#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kelvara::support {

// What the log-file upload answers.
struct UploadedLogFile {
    QString filename{};
    QString extension{};
    QString createdAt{};
    qint64 size = 0;
    QString url{};
};

// The support chat's two uploads to the web endpoints, with the session's headers.
class SupportUploads {
public:
    virtual ~SupportUploads() = default;
    // The image's address.
    virtual QCoro::Task<FailureOr<QString>> uploadImage(QByteArray jpeg, QString fileName) = 0;
    // The file is streamed; requestId is the ticket id, "" when none.
    virtual QCoro::Task<FailureOr<UploadedLogFile>> uploadLogFile(QString path,
                                                                  QString requestId) = 0;
};

} // namespace kelvara::support
