#pragma once

#include "base/values/fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kelvara::models {

// One recording of a meeting session.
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

struct RoomRecordEntity {
    std::optional<QString> recordName;
    std::optional<QDateTime> startTs;
    std::optional<QDateTime> endTs;
    std::optional<QString> recordUrl;
};
KELVARA_FIELDS(RoomRecordEntity, recordName, startTs, endTs, recordUrl);

struct RoomRecordsEntity {
    QList<RoomRecordEntity> records;
};
KELVARA_FIELDS(RoomRecordsEntity, records);

[[nodiscard]] inline RoomRecordEntity toRoomRecordEntity(const RoomRecordModel &model)
{
    return {model.recordName, model.startTs, model.endTs, model.recordUrl};
}

[[nodiscard]] inline RoomRecordsEntity toRoomRecords(const RoomRecordsResponseModel &model)
{
    RoomRecordsEntity entity;
    entity.records.reserve(model.roomRecords.size());
    for (const RoomRecordModel &record : model.roomRecords)
        entity.records.append(toRoomRecordEntity(record));
    return entity;
}

} // namespace kelvara::models
