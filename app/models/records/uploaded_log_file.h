#pragma once

#include "base/values/fields.h"

#include <QDateTime>
#include <QString>

namespace kelvara::models {

// The reply to an uploaded event-log file; every key is required.
struct UploadedLogFileResponseModel {
    QString filename;
    QString extension;
    QDateTime createdAt;
    qint64 size = 0;
    QString url;
};
KELVARA_FIELDS(UploadedLogFileResponseModel, filename, extension, createdAt, size, url);

} // namespace kelvara::models
