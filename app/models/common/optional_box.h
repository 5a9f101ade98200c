#pragma once

#include "base/values/json_reader.h"
#include "base/values/json_type.h"
#include "base/values/value_hash.h"
#include "base/values/value_text.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

namespace kelvara::models {

// An optional value of a type that may hold itself (a message replying to a message). It
// behaves as std::optional<T> for equality, hash and text form; the held value is immutable,
// so copies share it.
template <class T> class OptionalBox {
public:
    using boxed_type = T;

    OptionalBox() = default;
    OptionalBox(std::nullopt_t) {} // NOLINT(google-explicit-constructor): as std::optional
    OptionalBox(T value)           // NOLINT(google-explicit-constructor): as std::optional
        : m_value(std::make_shared<const T>(std::move(value)))
    {
    }

    [[nodiscard]] bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }

    friend bool operator==(const OptionalBox &a, const OptionalBox &b)
    {
        if (a.m_value == b.m_value)
            return true;
        return a.m_value && b.m_value && *a.m_value == *b.m_value;
    }

    friend QString kelvaraText(const OptionalBox &box)
    {
        return box ? toText(*box) : QStringLiteral("null");
    }

    // Templates over the JSON type: this header declares it only, and the bodies are built
    // where json_form.h is included.
    template <class J = Json> friend J kelvaraToJson(const OptionalBox &box)
    {
        return box ? toJson(*box) : J(nullptr);
    }

    template <class J>
    friend FailureOr<OptionalBox> kelvaraFromJson(values::Tag<OptionalBox>, const J &json)
    {
        if (json.is_null())
            return OptionalBox{};
        const values::BoxDepth level;
        if (!values::BoxDepth::withinLimit())
            return failureOf(JsonFormatFailure{{}, values::BoxDepth::refusal(), {}});
        auto value = readJson<T>(json);
        if (!value)
            return failureOf(value.error());
        return OptionalBox{std::move(*value)};
    }

    friend std::size_t qHash(const OptionalBox &box, std::size_t seed = 0)
    {
        return box ? values::hashOf(*box, seed) : values::combineHash(seed, values::kAbsentHash);
    }

private:
    std::shared_ptr<const T> m_value;
};

} // namespace kelvara::models
