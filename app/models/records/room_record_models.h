#pragma once

#include "base/values/fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kelvara::models {

// One recording of a meeting session, read and held alike.
struct RoomRecordModel {
    std::optional<QString> recordName;
    std::optional<QDateTime> startTs;
    std::optional<QDateTime> endTs;
    std::optional<QString> recordUrl;
};
KELVARA_FIELDS(RoomRecordModel, recordName, startTs, endTs, recordUrl);

struct RoomRecordsResponseModel {
    QList<RoomRecordModel> roomRecords;
};
KELVARA_FIELDS(RoomRecordsResponseModel, roomRecords);
KELVARA_JSON_DEFAULTS(RoomRecordsResponseModel, roomRecords);

struct RoomRecordsEntity {
    QList<RoomRecordModel> records;
};
KELVARA_FIELDS(RoomRecordsEntity, records);

[[nodiscard]] inline RoomRecordsEntity toRoomRecords(const RoomRecordsResponseModel &model)
{
    return {model.roomRecords};
}

} // namespace kelvara::models
