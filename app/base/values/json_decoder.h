#pragma once

#include "base/failures/failure.h"
#include "base/values/field_list.h"
#include "base/values/json_dom_value.h"
#include "base/values/json_reader.h"
#include "base/values/json_text_value.h"
#include "base/values/value_traits.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

// The one reader of described types, over a DOM value (JsonDomValue) or over JSON text read
// in one pass (JsonTextValue). Strict and all-or-nothing: a record is returned only when
// every field was read, else a JsonFormatFailure naming the key, the problem and the type.
// The text pass is quiet: when it fails, the DOM reader reads the text again and words the
// failure, so both give the same answers.
namespace kelvara::values {

inline QString qstringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A value the decoder reads: JsonDomValue or JsonTextValue.
template <class S>
concept JsonSource = requires { S::kRandomAccess; };

template <class S, class T> bool readValue(S &source, T &out, JsonReader &reader);

// A failure named after the value's kind; the quiet text pass words nothing.
template <class S, std::size_t N>
bool failKind([[maybe_unused]] JsonReader &reader, [[maybe_unused]] const char16_t (&expected)[N],
              [[maybe_unused]] const S &source)
{
    if constexpr (S::kRandomAccess)
        return reader.fail(expected + source.kindName());
    else
        return false;
}

template <class S> bool isKind(S &source, JsonKind wanted, bool &is)
{
    JsonKind kind{};
    if (!source.kind(kind))
        return false;
    is = kind == wanted;
    return true;
}

template <class S, class T>
bool readField(S &value, std::string_view key, T &out, JsonReader &reader)
{
    reader.enter(key);
    const bool ok = readValue(value, out, reader);
    if (ok)
        reader.leave();
    return ok;
}

template <class T> constexpr std::size_t fieldCount()
{
    return std::tuple_size_v<decltype(descriptionOf<T>().fields)>;
}

template <class T> constexpr auto fieldKeys()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<JsonName, sizeof...(I)>{
            jsonName(jsonKeyOf<T>(std::get<I>(descriptionOf<T>().fields).name))...};
    }(std::make_index_sequence<fieldCount<T>()>{});
}

// The field a key names, trying the one after the last first: keys mostly come in order.
template <class T> std::size_t fieldIndexOf(const JsonKey &key, std::size_t expected)
{
    static constexpr auto keys = fieldKeys<T>();
    if (expected < keys.size() && key.is(keys[expected]))
        return expected;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i != expected && key.is(keys[i]))
            return i;
    }
    return keys.size();
}

// One field of a record from its value; a null keeps a JSON default or empties an optional.
template <class T, std::size_t I, class S> bool readFieldAt(S &value, T &out, JsonReader &reader)
{
    constexpr auto field = std::get<I>(descriptionOf<T>().fields);
    auto &member = out.*(field.member);
    using M = std::remove_cvref_t<decltype(member)>;
    constexpr std::string_view key = jsonKeyOf<T>(field.name);
    if constexpr (hasJsonDefault<T>(field.name) || Optional<M>) {
        bool isNull = false;
        if (!isKind(value, JsonKind::null, isNull))
            return false;
        if (isNull) {
            if constexpr (!hasJsonDefault<T>(field.name))
                member.reset();
            return true;
        }
        if constexpr (Optional<M>)
            return readField(value, key, member.emplace(), reader); // not null: asked once
    }
    return readField(value, key, member, reader);
}

// Fields in declaration order, looked up by key; missing keys are named first.
template <class T> bool readRecordByLookup(const Json &json, T &out, JsonReader &reader)
{
    QStringList missing;
    forEachField<T>([&](const auto &field) {
        using M = std::remove_cvref_t<decltype(out.*(field.member))>;
        const std::string_view key = jsonKeyOf<T>(field.name);
        if (!Optional<M> && !hasJsonDefault<T>(field.name) && !json.contains(key))
            missing.append(qstringOf(key));
    });
    if (!missing.isEmpty()) {
        QString key = reader.pathText();
        if (!key.isEmpty())
            key += u'.';
        return reader.failAt(key + missing.join(u", "),
                             u"Required keys are missing: " + missing.join(u", "));
    }
    return allFields<T>([&](const auto &field) {
        auto &member = out.*(field.member);
        using M = std::remove_cvref_t<decltype(member)>;
        const std::string_view key = jsonKeyOf<T>(field.name);
        const auto found = json.find(key);
        if (found == json.end() || found->is_null()) {
            if (hasJsonDefault<T>(field.name))
                return true;
            if constexpr (Optional<M>) {
                member.reset();
                return true;
            }
        }
        JsonDomValue value(*found);
        return readField(value, key, member, reader);
    });
}

// Fields in text order, each once. `unionKey` names the member that chose the case; it was
// read already and may appear once.
template <class T>
bool readRecordInOnePass(JsonTextValue &source, T &out, JsonReader &reader,
                         std::string_view unionKey)
{
    constexpr std::size_t count = fieldCount<T>();
    static_assert(count <= 64, "a record read in one pass has at most 64 fields");
    std::uint64_t seen = 0;
    std::size_t expected = 0;
    int unionKeys = 0;
    const bool read = source.fields([&](const JsonKey &key, JsonTextValue &value) {
        const std::size_t index = fieldIndexOf<T>(key, expected);
        if (index == count) {
            std::string_view text; // an escaped key might name a field: left to the DOM
            if (!key.text(text))
                return false;
            if (!unionKey.empty() && text == unionKey)
                return ++unionKeys == 1;
            return value.skip();
        }
        const std::uint64_t bit = std::uint64_t(1) << index;
        if ((seen & bit) != 0)
            return false; // the DOM reader keeps the last of a repeated key
        seen |= bit;
        expected = index + 1;
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            bool ok = false;
            static_cast<void>(
                ((index == I && (ok = readFieldAt<T, I>(value, out, reader), true)) || ...));
            return ok;
        }(std::make_index_sequence<count>{});
    });
    if (!read)
        return false;
    // Absent keys: an optional is emptied, a JSON default kept, anything else is missing.
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] const auto absent = [&](auto index) {
            constexpr std::size_t i = decltype(index)::value;
            constexpr auto field = std::get<i>(descriptionOf<T>().fields);
            using M = std::remove_cvref_t<decltype(out.*(field.member))>;
            if ((seen & (std::uint64_t(1) << i)) != 0 || hasJsonDefault<T>(field.name))
                return true;
            if constexpr (Optional<M>) {
                (out.*(field.member)).reset();
                return true;
            } else {
                return false;
            }
        };
        return (absent(std::integral_constant<std::size_t, I>{}) && ...);
    }(std::make_index_sequence<count>{});
}

// Reads the fields of a record or case; the union key, if any, is not a field.
template <class S, class T>
bool readRecord(S &source, T &out, JsonReader &reader, std::string_view unionKey = {})
{
    constexpr auto description = descriptionOf<T>();
    const std::string_view outerType = reader.currentType;
    reader.currentType =
        description.unionName.empty() ? description.typeName : description.unionName;
    bool isObject = false;
    if (!isKind(source, JsonKind::object, isObject))
        return false;
    if (!isObject)
        return failKind(reader, u"Expected an object, got ", source);
    bool ok = false;
    if constexpr (S::kRandomAccess)
        ok = readRecordByLookup(source.json(), out, reader);
    else
        ok = readRecordInOnePass(source, out, reader, unionKey);
    if (ok)
        reader.currentType = outerType;
    return ok;
}

template <class V, std::size_t I = 0, class S>
bool readUnionCase(S &source, std::string_view caseName, V &out, JsonReader &reader,
                   std::string_view unionKey)
{
    if constexpr (I == std::variant_size_v<V>) {
        return false;
    } else {
        using Case = std::variant_alternative_t<I, V>;
        static_assert(UnionCase<Case>, "a union read from JSON holds described cases");
        if (descriptionOf<Case>().caseName == caseName)
            return readRecord(source, out.template emplace<Case>(), reader, unionKey);
        return readUnionCase<V, I + 1>(source, caseName, out, reader, unionKey);
    }
}

template <class S, class V> bool readUnion(S &source, V &out, JsonReader &reader)
{
    using First = std::variant_alternative_t<0, V>;
    constexpr std::string_view key = unionKeyOf<V>();
    constexpr std::string_view unionName = descriptionOf<First>().unionName;
    bool isObject = false;
    if (!isKind(source, JsonKind::object, isObject))
        return false;
    if (!isObject) {
        reader.currentType = unionName;
        return failKind(reader, u"Expected an object, got ", source);
    }
    if constexpr (S::kRandomAccess) {
        const Json &json = source.json();
        const auto invalid = [&](const QString &read) {
            reader.enter(key);
            reader.currentType = unionName;
            return reader.fail(u"Invalid union type " + read + u'!');
        };
        const auto found = json.find(key);
        if (found == json.end() || found->is_null())
            return invalid(QStringLiteral("null"));
        const std::string read =
            found->is_string() ? found->template get_ref<const std::string &>() : found->dump();
        if (readUnionCase(source, read, out, reader, key))
            return true;
        if (reader.failure)
            return false;
        return invalid(u'"' + QString::fromStdString(read) + u'"');
    } else {
        S tag{};
        bool found = false;
        bool isText = false;
        std::string_view caseName;
        if (!source.member(key, tag, found) || !found || !isKind(tag, JsonKind::string, isText) ||
            !isText || !tag.text(caseName))
            return false;
        return readUnionCase(source, caseName, out, reader, key);
    }
}

// The number at the source, or false with the reader's failure when it is none.
template <class S> bool readNumber(S &source, JsonNumber &number, JsonReader &reader)
{
    bool isNumber = false;
    if (!isKind(source, JsonKind::number, isNumber))
        return false;
    if (!isNumber)
        return failKind(reader, u"Expected a number, got ", source);
    return source.number(number);
}

template <class S, class I> bool readInteger(S &source, I &out, JsonReader &reader)
{
    JsonNumber number;
    if (!readNumber(source, number, reader))
        return false;
    switch (number.form) {
    case JsonNumber::Form::unsignedInteger:
        if (number.unsignedValue > std::uint64_t(std::numeric_limits<I>::max()))
            return reader.fail(QStringLiteral("Number out of range"));
        out = I(number.unsignedValue);
        return true;
    case JsonNumber::Form::signedInteger: {
        const std::int64_t value = number.signedValue;
        if constexpr (std::is_unsigned_v<I>) {
            if (value < 0)
                return reader.fail(QStringLiteral("Number out of range"));
        }
        if (value < std::int64_t(std::numeric_limits<I>::min()) ||
            (value > 0 && std::uint64_t(value) > std::uint64_t(std::numeric_limits<I>::max())))
            return reader.fail(QStringLiteral("Number out of range"));
        out = I(value);
        return true;
    }
    case JsonNumber::Form::real: {
        const double value = std::trunc(number.realValue);
        if (!std::isfinite(value) || value < double(std::numeric_limits<I>::min()) ||
            value >= double(std::numeric_limits<I>::max()))
            return reader.fail(QStringLiteral("Number out of range"));
        out = I(value);
        return true;
    }
    }
    return false;
}

template <class V> V numberAs(const JsonNumber &number)
{
    switch (number.form) {
    case JsonNumber::Form::unsignedInteger:
        return V(number.unsignedValue);
    case JsonNumber::Form::signedInteger:
        return V(number.signedValue);
    case JsonNumber::Form::real:
        break;
    }
    return V(number.realValue);
}

// The text of a value that must be one; false with the failure otherwise.
template <class S, std::size_t N>
bool readText(S &source, std::string_view &out, JsonReader &reader, const char16_t (&expected)[N])
{
    bool isText = false;
    if (!isKind(source, JsonKind::string, isText))
        return false;
    if (!isText)
        return failKind(reader, expected, source);
    return source.text(out);
}

template <class S, class T> bool readValue(S &source, T &out, JsonReader &reader)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (!S::kRandomAccess && Boxed<V>) {
        // The box's own reader words failures its way; the quiet pass reads what it holds.
        bool isNull = false;
        if (!isKind(source, JsonKind::null, isNull))
            return false;
        if (isNull) {
            out = V{};
            return true;
        }
        const BoxDepth level;
        if (!BoxDepth::withinLimit())
            return reader.fail(BoxDepth::refusal());
        typename V::boxed_type value{};
        if (!readValue(source, value, reader))
            return false;
        out = V(std::move(value));
        return true;
    } else if constexpr (std::is_same_v<V, Utf8Text>) {
        bool isText = false;
        if (!isKind(source, JsonKind::string, isText))
            return false;
        if (!isText)
            return failKind(reader, u"Expected a text, got ", source);
        return source.keptText(out);
    } else if constexpr (requires { kelvaraFromJson(Tag<V>{}, std::declval<const Json &>()); }) {
        FailureOr<V> read = [&] {
            if constexpr (S::kRandomAccess) {
                return kelvaraFromJson(Tag<V>{}, source.json());
            } else {
                Json json;
                if (!source.toJson(json))
                    return FailureOr<V>(failureOf(JsonFormatFailure{}));
                return kelvaraFromJson(Tag<V>{}, json);
            }
        }();
        if (!read) {
            if (const auto *format = read.error().template as<JsonFormatFailure>())
                return reader.fail(format->message);
            return reader.fail(toText(read.error()));
        }
        out = std::move(*read);
        return true;
    } else if constexpr (Described<V>) {
        return readRecord(source, out, reader);
    } else if constexpr (DescribedEnum<V>) {
        std::string_view text;
        if (!readText(source, text, reader, u"Expected a text, got "))
            return false;
        for (const auto &member : enumWireMembers<V>()) {
            if (member.name == text) {
                out = member.value;
                return true;
            }
        }
        if constexpr (requires { kelvaraEnumFallback(Tag<V>{}); }) {
            out = kelvaraEnumFallback(Tag<V>{});
            return true;
        }
        return reader.fail(u'"' + qstringOf(text) + u"\" is not a value of " +
                           qstringOf(kelvaraEnum(Tag<V>{}).typeName));
    } else if constexpr (std::is_same_v<V, QString>) {
        std::string_view text;
        if (!readText(source, text, reader, u"Expected a text, got "))
            return false;
        out = qstringOf(text);
        return true;
    } else if constexpr (std::is_same_v<V, bool>) {
        bool isBoolean = false;
        if (!isKind(source, JsonKind::boolean, isBoolean))
            return false;
        if (!isBoolean)
            return failKind(reader, u"Expected a truth value, got ", source);
        return source.boolean(out);
    } else if constexpr (std::is_integral_v<V>) {
        return readInteger(source, out, reader);
    } else if constexpr (std::is_floating_point_v<V>) {
        JsonNumber number;
        if (!readNumber(source, number, reader))
            return false;
        out = numberAs<V>(number);
        return true;
    } else if constexpr (std::is_same_v<V, std::monostate>) {
        return source.skip();
    } else if constexpr (Optional<V>) {
        bool isNull = false;
        if (!isKind(source, JsonKind::null, isNull))
            return false;
        if (isNull) {
            out.reset();
            return true;
        }
        // Read in place: a failed read is never handed out, however far it got.
        return readValue(source, out.emplace(), reader);
    } else if constexpr (SharedPtr<V>) {
        bool isNull = false;
        if (!isKind(source, JsonKind::null, isNull))
            return false;
        if (isNull) {
            out.reset();
            return true;
        }
        auto value = std::make_shared<std::remove_const_t<typename V::element_type>>();
        if (!readValue(source, *value, reader))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (Variant<V>) {
        return readUnion(source, out, reader);
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        std::string_view text;
        if (!readText(source, text, reader, u"Expected a text, got "))
            return false;
        const auto decoded =
            QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return reader.fail(QStringLiteral("Expected base64 text"));
        out = *decoded;
        return true;
    } else if constexpr (std::is_same_v<V, QDateTime> || std::is_same_v<V, QDate> ||
                         std::is_same_v<V, QTime>) {
        std::string_view read;
        if (!readText(source, read, reader, u"Expected an ISO-8601 text, got "))
            return false;
        const QString text = qstringOf(read);
        V value = V::fromString(text, Qt::ISODateWithMs);
        if (!value.isValid())
            value = V::fromString(text, Qt::ISODate);
        if (!value.isValid())
            return reader.fail(u"Invalid ISO-8601 text \"" + text + u'"');
        out = value;
        return true;
    } else if constexpr (std::is_same_v<V, QUrl>) {
        std::string_view text;
        if (!readText(source, text, reader, u"Expected a text, got "))
            return false;
        out = QUrl(qstringOf(text), QUrl::StrictMode);
        if (!out.isValid())
            return reader.fail(QStringLiteral("Invalid address"));
        return true;
    } else if constexpr (MapLike<V>) {
        static_assert(std::is_same_v<typename V::key_type, QString>, "JSON maps have text keys");
        bool isObject = false;
        if (!isKind(source, JsonKind::object, isObject))
            return false;
        if (!isObject)
            return failKind(reader, u"Expected an object, got ", source);
        V result;
        const bool read = source.fields([&](const JsonKey &member, auto &element) {
            std::string_view key;
            if (!member.text(key))
                return false;
            QString name = qstringOf(key);
            if constexpr (!S::kRandomAccess) {
                if (result.contains(name))
                    return false; // the DOM reader keeps the last of a repeated key
            }
            typename V::mapped_type value{};
            if (!readField(element, key, value, reader))
                return false;
            result[std::move(name)] = std::move(value);
            return true;
        });
        if (!read)
            return false;
        out = std::move(result);
        return true;
    } else if constexpr (SetLike<V> || ListLike<V>) {
        bool isArray = false;
        if (!isKind(source, JsonKind::array, isArray))
            return false;
        if (!isArray)
            return failKind(reader, u"Expected a list, got ", source);
        // One allocation for a list, its elements made in place, not one per growth; a list
        // that fails to read early must not have made what its text can claim.
        std::size_t presized = 0;
        if constexpr (requires { source.elementCount(); } && ListLike<V> &&
                      std::is_constructible_v<V, typename V::size_type>) {
            constexpr std::size_t kMostPresized = 256;
            presized = std::min(source.elementCount(), kMostPresized);
        }
        V result = [&] {
            if constexpr (ListLike<V> && std::is_constructible_v<V, typename V::size_type>) {
                if (presized != 0)
                    return V(typename V::size_type(presized));
            }
            return V();
        }();
        std::size_t index = 0;
        const bool read = source.elements([&](auto &element) {
            reader.enterIndex(index++);
            if constexpr (SetLike<V>) {
                typename V::value_type value{};
                if (!readValue(element, value, reader))
                    return false;
                result.insert(std::move(value));
            } else {
                auto &value = index <= presized ? result[typename V::size_type(index - 1)]
                                                : result.emplace_back();
                if (!readValue(element, value, reader))
                    return false;
            }
            reader.leave();
            return true;
        });
        if (!read)
            return false;
        out = std::move(result);
        return true;
    } else {
        static_assert(sizeof(V) == 0,
                      "no JSON form for this type: describe it or give kelvaraFromJson");
    }
}

template <class T> QString readTypeName()
{
    if constexpr (Described<T>)
        return qstringOf(descriptionOf<T>().unionName.empty() ? descriptionOf<T>().typeName
                                                              : descriptionOf<T>().unionName);
    else if constexpr (Variant<T>)
        return readTypeName<std::variant_alternative_t<0, T>>();
    else
        return {};
}

} // namespace kelvara::values
