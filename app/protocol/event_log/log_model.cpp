#include "protocol/event_log/log_model.h"

namespace kelvara::protocol {
namespace {

template <class E> E enumFromName(const QString &name, E fallback)
{
    const std::string text = name.toStdString();
    for (const auto &member : values::enumWireMembers<E>())
        if (member.name == text)
            return member.value;
    return fallback;
}

template <class E> QString nameOf(E value)
{
    const std::string_view name = values::enumName(value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

QString logEventTypeName(LogEventType type)
{
    return nameOf(type);
}
LogEventType logEventTypeFromName(const QString &name)
{
    return enumFromName(name, LogEventType::unknown);
}
QString logTypeName(LogType type)
{
    return nameOf(type);
}
LogType logTypeFromName(const QString &name)
{
    return enumFromName(name, LogType::unknown);
}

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

QString logModelToJsonText(const LogModel &model)
{
    return QString::fromStdString(toJson(model).dump());
}

std::optional<LogSqlModel> logRowFromModel(const LogModel &model)
{
    if (!model.userId || !model.timestamp)
        return std::nullopt;
    return LogSqlModel{std::nullopt,
                       *model.userId,
                       *model.timestamp,
                       model.description,
                       logEventTypeName(model.eventType),
                       logTypeName(model.type)};
}

LogModel logModelFromRow(const LogSqlModel &row)
{
    return LogModel{logEventTypeFromName(row.eventType),
                    logTypeFromName(row.type),
                    row.id,
                    row.userId,
                    row.timestamp,
                    row.description,
                    std::nullopt};
}

} // namespace kelvara::protocol
