#include "models/history/history_mappers.h"

#include <algorithm>
#include <limits>

namespace kelvara::models {
namespace {

template <class To, class From, class Map> QList<To> mapAll(const QList<From> &items, Map map)
{
    QList<To> result;
    result.reserve(items.size());
    for (const From &item : items)
        result.append(map(item));
    return result;
}

} // namespace

std::optional<QDateTime> parseDateOrNull(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(*text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

RoomItemEntity toRoomItemEntity(const RoomItemModel &model)
{
    return {model.roomId,
            model.ownerId,
            model.roomType,
            model.roomPrivacy,
            parseDateOrNull(model.lastVisited),
            model.duration,
            model.title,
            model.isPermanent,
            model.isFavorite};
}

RoomPageEntity toFavouriteRoomsPage(const RoomFavouriteResponseModel &model)
{
    return {model.total, mapAll<RoomItemEntity>(model.favorite, toRoomItemEntity)};
}

RoomPageEntity toHistoryRoomsPage(const RoomHistoryResponseModel &model)
{
    return {model.total, mapAll<RoomItemEntity>(model.history, toRoomItemEntity)};
}

RoomPlannedItemEntity toRoomPlannedItemEntity(const RoomPlannedItemModel &model)
{
    return {model.roomId, model.title, parseDateOrNull(model.nextScheduledDate), false};
}

RoomPlannedPageEntity toRoomPlannedPage(const RoomPlannedResponseModel &model)
{
    bool isNumber = false;
    const qint64 total = model.totalStr.toLongLong(&isNumber);
    // The lists count in 32 bits: a larger total is as many as they can hold.
    return {isNumber ? std::clamp<qint64>(total, 0, std::numeric_limits<int>::max()) : 0,
            mapAll<RoomPlannedItemEntity>(model.plannedRooms, toRoomPlannedItemEntity)};
}

RoomSessionParticipantEntity
toRoomSessionParticipantEntity(const RoomSessionParticipantShortInfoModel &model)
{
    return {model.userId, model.displayName, model.avatarUrl, model.userPermissions};
}

RoomParticipantsPageEntity toRoomParticipantsPage(const RoomParticipantsResponseModel &model)
{
    return {model.total,
            mapAll<RoomSessionParticipantEntity>(model.users, toRoomSessionParticipantEntity)};
}

RoomSessionUserEntity toRoomSessionUserEntity(const RoomSessionUserShortInfoModel &model)
{
    return {model.userId, model.avatarUrl, model.displayName};
}

RoomSessionEntity toRoomSessionEntity(const RoomSession &model)
{
    return {model.roomId,
            model.roomSid,
            model.duration,
            parseDateOrNull(model.startTs),
            parseDateOrNull(model.endTs),
            mapAll<RoomSessionUserEntity>(model.participants, toRoomSessionUserEntity),
            model.totalUsers};
}

RoomSessionsPageEntity toRoomSessionsPage(const RoomSessionsResponseModel &model)
{
    return {toRoomItemEntity(model.room), model.totalSessions,
            mapAll<RoomSessionEntity>(model.sessions, toRoomSessionEntity)};
}

} // namespace kelvara::models
