#include "core/database/database_rows.h"

namespace kelvara::core {

Json kelvaraToJson(const DownloadedVirtualBackgroundSqlModel &row)
{
    Json bytes = Json::array();
    for (const char byte : row.bytes)
        bytes.push_back(static_cast<unsigned char>(byte));
    Json object = Json::object();
    object["id"] = toJson(row.id);
    object["previewUrl"] = toJson(row.previewUrl);
    object["url"] = toJson(row.url);
    object["isSystem"] = row.isSystem;
    object["selected"] = row.selected;
    object["createdAt"] = row.createdAt ? Json(row.createdAt->toMSecsSinceEpoch()) : Json(nullptr);
    object["bytes"] = std::move(bytes);
    return object;
}

} // namespace kelvara::core
