#pragma once

#include "models/history/history_entities.h"

namespace kelvara::models {

// An ISO-8601 date-time, or nothing for an absent or malformed text (never a failure).
[[nodiscard]] std::optional<QDateTime> parseDateOrNull(const std::optional<QString> &text);

[[nodiscard]] RoomItemEntity toRoomItemEntity(const RoomItemModel &model);
[[nodiscard]] RoomPageEntity toFavouriteRoomsPage(const RoomFavouriteResponseModel &model);
[[nodiscard]] RoomPageEntity toHistoryRoomsPage(const RoomHistoryResponseModel &model);
[[nodiscard]] RoomPlannedItemEntity toRoomPlannedItemEntity(const RoomPlannedItemModel &model);
[[nodiscard]] RoomPlannedPageEntity toRoomPlannedPage(const RoomPlannedResponseModel &model);
[[nodiscard]] RoomSessionParticipantEntity
toRoomSessionParticipantEntity(const RoomSessionParticipantShortInfoModel &model);
[[nodiscard]] RoomParticipantsPageEntity
toRoomParticipantsPage(const RoomParticipantsResponseModel &model);
[[nodiscard]] RoomSessionUserEntity
toRoomSessionUserEntity(const RoomSessionUserShortInfoModel &model);
[[nodiscard]] RoomSessionEntity toRoomSessionEntity(const RoomSession &model);
[[nodiscard]] RoomSessionsPageEntity toRoomSessionsPage(const RoomSessionsResponseModel &model);

} // namespace kelvara::models
