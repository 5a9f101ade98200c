#pragma once

#include "base/values/json_type.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace kelvara::models {

enum class JsonShape { object, number };

// A JSON value taken over as it was read (a message's free metadata, a size that keeps its
// integer or real form); compares, hashes and prints by its content. The value sits behind a
// pointer so that this header needs only the declared JSON type; it never changes, so copies
// share it.
template <JsonShape Shape> class HeldJson {
public:
    HeldJson() = default; // an empty object, or 0
    explicit HeldJson(Json json);

    [[nodiscard]] const Json &json() const;

    friend bool operator==(const HeldJson &a, const HeldJson &b) { return a.equals(b); }
    friend std::size_t qHash(const HeldJson &value, std::size_t seed = 0)
    {
        return value.hash(seed);
    }
    friend QString kelvaraText(const HeldJson &value) { return value.text(); }
    template <class J = Json> friend J kelvaraToJson(const HeldJson &value) { return value.json(); }
    template <class J>
    friend FailureOr<HeldJson> kelvaraFromJson(values::Tag<HeldJson>, const J &json)
    {
        return fromJson(json);
    }

private:
    [[nodiscard]] bool equals(const HeldJson &other) const;
    [[nodiscard]] std::size_t hash(std::size_t seed) const;
    [[nodiscard]] QString text() const;
    static FailureOr<HeldJson> fromJson(const Json &json);

    std::shared_ptr<const Json> m_json; // null for the empty value
};

extern template class HeldJson<JsonShape::object>;
extern template class HeldJson<JsonShape::number>;

using JsonObjectValue = HeldJson<JsonShape::object>;
using JsonNumberValue = HeldJson<JsonShape::number>;

} // namespace kelvara::models
