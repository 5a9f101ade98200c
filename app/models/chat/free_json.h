#pragma once

#include "base/values/json_form.h"
#include "base/values/value_hash.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace kelvara::models {

enum class JsonShape { object, number };

// A JSON value taken over as it was read (a message's free metadata, a size that keeps its
// integer or real form); compares, hashes and prints by its content.
template <JsonShape Shape> class HeldJson {
public:
    HeldJson()
        : m_json(Shape == JsonShape::object ? Json::object() : Json(0))
    {
    }
    explicit HeldJson(Json json)
        : m_json(std::move(json))
    {
    }

    [[nodiscard]] const Json &json() const { return m_json; }

    friend bool operator==(const HeldJson &a, const HeldJson &b) { return a.m_json == b.m_json; }
    friend std::size_t qHash(const HeldJson &value, std::size_t seed = 0)
    {
        return values::combineHash(seed, std::hash<std::string>{}(value.m_json.dump()));
    }
    friend QString kelvaraText(const HeldJson &value)
    {
        return QString::fromStdString(value.m_json.dump());
    }
    friend Json kelvaraToJson(const HeldJson &value) { return value.m_json; }
    friend FailureOr<HeldJson> kelvaraFromJson(values::Tag<HeldJson>, const Json &json)
    {
        const bool fits = Shape == JsonShape::object ? json.is_object() : json.is_number();
        if (!fits) {
            const QString wanted = Shape == JsonShape::object ? QStringLiteral("an object")
                                                              : QStringLiteral("a number");
            return failureOf(JsonFormatFailure{
                {}, u"Expected " + wanted + u", got " + values::jsonKindOf(json), {}});
        }
        return HeldJson(json);
    }

private:
    Json m_json;
};

using JsonObjectValue = HeldJson<JsonShape::object>;
using JsonNumberValue = HeldJson<JsonShape::number>;

} // namespace kelvara::models
