#pragma once

#include "base/values/fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvara::core {

// A row of table `logs`; eventType and type are the names of the record's event type and
// level. Timestamps are stored in whole seconds.
struct LogSqlModel {
    std::optional<qint64> id; // assigned when stored
    QString userId;
    QDateTime timestamp; // required: an invalid one is refused
    std::optional<QString> description;
    QString eventType;
    QString type;
};
KELVARA_FIELDS(LogSqlModel, id, userId, timestamp, description, eventType, type);
// The log export's form: the timestamp in milliseconds since the epoch.
[[nodiscard]] Json kelvaraToJson(const LogSqlModel &row);
[[nodiscard]] FailureOr<LogSqlModel> kelvaraFromJson(values::Tag<LogSqlModel>, const Json &json);

// A row of table `downloaded_virtual_backgrounds`: a downloaded image by background id.
struct DownloadedVirtualBackgroundSqlModel {
    QString id;
    std::optional<QString> previewUrl;
    std::optional<QString> url;
    bool isSystem = false;
    bool selected = false;
    std::optional<QDateTime> createdAt;
    QByteArray bytes;
};
KELVARA_FIELDS(DownloadedVirtualBackgroundSqlModel, id, previewUrl, url, isSystem, selected,
               createdAt, bytes);

// createdAt as milliseconds since the epoch (or null), bytes as a list of numbers.
[[nodiscard]] Json kelvaraToJson(const DownloadedVirtualBackgroundSqlModel &row);

} // namespace kelvara::core
