#pragma once

#include "models/room/room_params.h"

#include <QString>

#include <memory>

namespace kelvara::models {

// What every way of creating a meeting asks the server for, held as a handle: two requests
// are the same only when they are the same object. Prints one field per line.
struct CreateRoomParamsHandle {
    std::shared_ptr<models::CreateRoomParams> params;
    friend bool operator==(const CreateRoomParamsHandle &,
                           const CreateRoomParamsHandle &) = default;
};

QString createRoomParamsText(const models::CreateRoomParams &params);

inline QString kelvaraText(const CreateRoomParamsHandle &handle)
{
    return handle.params ? createRoomParamsText(*handle.params) : QStringLiteral("null");
}

inline std::size_t qHash(const CreateRoomParamsHandle &handle, std::size_t seed = 0)
{
    return ::qHash(static_cast<const void *>(handle.params.get()), seed);
}

} // namespace kelvara::models
