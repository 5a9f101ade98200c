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

struct UploadedLogFileEntity {
    QString filename;
    QString extension;
    QDateTime createdAt;
    qint64 size = 0;
    QString url;
};
KELVARA_FIELDS(UploadedLogFileEntity, filename, extension, createdAt, size, url);

[[nodiscard]] inline UploadedLogFileEntity
toUploadedLogFileEntity(const UploadedLogFileResponseModel &model)
{
    return {model.filename, model.extension, model.createdAt, model.size, model.url};
}

} // namespace kelvara::models
