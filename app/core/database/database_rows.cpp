#include "core/database/database_rows.h"

#include "base/values/json_form.h"

namespace kelvara::core {

Json kelvaraToJson(const LogSqlModel &row)
{
    Json json = Json::object();
    json["id"] = row.id ? Json(*row.id) : Json(nullptr);
    json["userId"] = row.userId.toStdString();
    json["timestamp"] = row.timestamp.toMSecsSinceEpoch();
    json["description"] = row.description ? Json(row.description->toStdString()) : Json(nullptr);
    json["eventType"] = row.eventType.toStdString();
    json["type"] = row.type.toStdString();
    return json;
}

FailureOr<LogSqlModel> kelvaraFromJson(values::Tag<LogSqlModel>, const Json &json)
{
    const auto fail = [](const char *key, const char *message) {
        return failureOf(JsonFormatFailure{QString::fromLatin1(key), QString::fromLatin1(message),
                                           QStringLiteral("LogSqlModel")});
    };
    if (!json.is_object())
        return fail("", "Expected an object");
    for (const char *key : {"userId", "timestamp", "eventType", "type"})
        if (!json.contains(key))
            return fail(key, "Required keys are missing");
    LogSqlModel row;
    if (json.contains("id") && !json["id"].is_null()) {
        if (!json["id"].is_number_integer())
            return fail("id", "Expected an integer");
        row.id = json["id"].get<qint64>();
    }
    if (!json["timestamp"].is_number_integer())
        return fail("timestamp", "Expected milliseconds");
    row.timestamp = QDateTime::fromMSecsSinceEpoch(json["timestamp"].get<qint64>());
    for (const auto &[key, out] :
         {std::pair{"userId", &row.userId}, std::pair{"eventType", &row.eventType},
          std::pair{"type", &row.type}}) {
        if (!json[key].is_string())
            return fail(key, "Expected a text");
        *out = QString::fromStdString(json[key].get<std::string>());
    }
    if (json.contains("description") && !json["description"].is_null()) {
        if (!json["description"].is_string())
            return fail("description", "Expected a text");
        row.description = QString::fromStdString(json["description"].get<std::string>());
    }
    return row;
}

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
