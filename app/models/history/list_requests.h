#pragma once

#include "base/values/fields.h"

#include <QStringList>

// What the meeting lists ask of the backend.
namespace kelvara::models {

// One page of a list. Every page call asks for 20 rows, whatever limit says.
struct PageRequest {
    int skip = 0;
    int limit = 20;
};
KELVARA_FIELDS(PageRequest, skip, limit);

struct DeleteRoomHistoryParams {
    QStringList roomIds;
};
KELVARA_FIELDS(DeleteRoomHistoryParams, roomIds);

struct SetRoomFavouriteParams {
    QString roomId;
    bool favorite = false; // the new value of the mark
};
KELVARA_FIELDS(SetRoomFavouriteParams, roomId, favorite);

} // namespace kelvara::models
