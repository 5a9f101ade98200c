#include "protocol/event_log/log_model.h"

#include "base/values/json_form.h"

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
