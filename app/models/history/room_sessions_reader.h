#pragma once

#include "base/values/json_form.h"
#include "models/history/history_mappers.h"

namespace kelvara::models {

// The sessions page of a GetRoomSessions reply in its proto3 JSON form.
[[nodiscard]] inline FailureOr<RoomSessionsPageEntity> readRoomSessionsPage(const Json &json)
{
    auto model = readJson<RoomSessionsResponseModel>(json);
    if (!model)
        return failureOf(model.error());
    return toRoomSessionsPage(*model);
}

} // namespace kelvara::models
