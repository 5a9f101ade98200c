#include "models/chat/free_json.h"

#include "base/values/json_form.h"
#include "base/values/value_hash.h"

#include <functional>
#include <string>

namespace kelvara::models {

template <JsonShape Shape>
HeldJson<Shape>::HeldJson(Json json)
    : m_json(std::make_shared<const Json>(std::move(json)))
{
}

template <JsonShape Shape> const Json &HeldJson<Shape>::json() const
{
    static const Json empty = Shape == JsonShape::object ? Json::object() : Json(0);
    return m_json ? *m_json : empty;
}

template <JsonShape Shape> bool HeldJson<Shape>::equals(const HeldJson &other) const
{
    return m_json == other.m_json || json() == other.json();
}

template <JsonShape Shape> std::size_t HeldJson<Shape>::hash(std::size_t seed) const
{
    return values::combineHash(seed, std::hash<std::string>{}(json().dump()));
}

template <JsonShape Shape> QString HeldJson<Shape>::text() const
{
    return QString::fromStdString(json().dump());
}

template <JsonShape Shape> FailureOr<HeldJson<Shape>> HeldJson<Shape>::fromJson(const Json &json)
{
    const bool fits = Shape == JsonShape::object ? json.is_object() : json.is_number();
    if (!fits) {
        const QString wanted =
            Shape == JsonShape::object ? QStringLiteral("an object") : QStringLiteral("a number");
        return failureOf(JsonFormatFailure{
            {}, u"Expected " + wanted + u", got " + values::jsonKindOf(json), {}});
    }
    return HeldJson(json);
}

template class HeldJson<JsonShape::object>;
template class HeldJson<JsonShape::number>;

} // namespace kelvara::models
