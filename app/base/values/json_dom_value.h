/*
 * Adapts a parsed nlohmann value to the interface that decoders such as ValueDecoder are templated
 * over. A handle is just a pointer to a Json owned elsewhere, so that Json must outlive the handle
 * and the handles made for its children. Callers ask kind() first, then the matching getter, since
 * the getters do not check the type themselves. A false result comes only from a visitor that
 * stopped a walk.
 */
#pragma once

#include "base/values/json_text_value.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// A DOM value (nlohmann) seen through the same questions the one-pass text reader answers,
// so that one decoder reads both. It never refuses: every answer is there to be had.
namespace kelvara::values {

class JsonDomValue {
public:
    // The DOM value is looked up at random; the text one is read in one pass.
    static constexpr bool kRandomAccess = true;

    JsonDomValue() = default; // to be filled by member()
    explicit JsonDomValue(const Json &json)
        : m_json(&json)
    {
    }

    [[nodiscard]] const Json &json() const { return *m_json; }
    [[nodiscard]] QString kindName() const { return QString::fromLatin1(m_json->type_name()); }

    [[nodiscard]] bool kind(JsonKind &out) const
    {
        switch (m_json->type()) {
        case Json::value_t::null:
            out = JsonKind::null;
            return true;
        case Json::value_t::boolean:
            out = JsonKind::boolean;
            return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            out = JsonKind::number;
            return true;
        case Json::value_t::string:
            out = JsonKind::string;
            return true;
        case Json::value_t::object:
            out = JsonKind::object;
            return true;
        case Json::value_t::array:
            out = JsonKind::array;
            return true;
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
        }
        // Still answers true, where the text reader returns false for this kind: the caller has to
        // handle `other` itself.
        out = JsonKind::other;
        return true;
    }

    [[nodiscard]] bool text(std::string_view &out) const
    {
        // The view points into the DOM's own string and dies with it. get_ref throws a type_error
        // when the value is not a string.
        out = m_json->get_ref<const std::string &>();
        return true;
    }

    [[nodiscard]] bool keptText(Utf8Text &out) const
    {
        out = Utf8Text(std::string_view(m_json->get_ref<const std::string &>()));
        return true;
    }

    [[nodiscard]] bool boolean(bool &out) const
    {
        out = m_json->get<bool>();
        return true;
    }

    [[nodiscard]] bool number(JsonNumber &out) const
    {
        // Unsigned is tested first because is_number_integer() is true for unsigned values too: in
        // the other order 18446744073709551615 would come out as signed -1. Parsed text gives 5 as
        // unsigned, -5 as signed and 5.0 as real.
        if (m_json->is_number_unsigned()) {
            out.form = JsonNumber::Form::unsignedInteger;
            out.unsignedValue = m_json->get<std::uint64_t>();
        } else if (m_json->is_number_integer()) {
            out.form = JsonNumber::Form::signedInteger;
            out.signedValue = m_json->get<std::int64_t>();
        } else {
            out.form = JsonNumber::Form::real;
            out.realValue = m_json->get<double>();
        }
        return true;
    }

    template <class F> bool fields(F &&visit) const
    {
        for (const auto &[key, element] : m_json->items()) {
            JsonDomValue value(element);
            // ofText, not inPaddedText: a std::string key need not have 16 readable bytes, which
            // the masked comparison would load.
            if (!visit(JsonKey::ofText(key), value))
                return false;
        }
        return true;
    }

    template <class F> bool elements(F &&visit) const
    {
        for (const Json &element : *m_json) {
            JsonDomValue value(element);
            if (!visit(value))
                return false;
        }
        return true;
    }

    bool member(std::string_view key, JsonDomValue &out, bool &found) const
    {
        // On a value that is no object find() gives end(), so the member counts as absent. `out`
        // is then left as it was; a member holding null is found.
        const auto it = m_json->find(key);
        found = it != m_json->end();
        if (found)
            out = JsonDomValue(*it);
        return true;
    }
    // A DOM object holds one entry per key, so there are no duplicates to look for here.
    [[nodiscard]] static bool finishMembers() { return true; }
    [[nodiscard]] static bool skip() { return true; }

private:
    // Null only in a default-made handle, which must not be queried until member() reports found.
    const Json *m_json = nullptr;
};

// The kind of a DOM value as failures name it.
inline QString jsonKindOf(const Json &json)
{
    return QString::fromLatin1(json.type_name());
}

} // namespace kelvara::values
