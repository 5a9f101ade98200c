#pragma once

#include "base/failures/failure.h"
#include "base/values/field_list.h"
#include "base/values/json_decoder.h"
#include "base/values/json_type.h"
#include "base/values/value_traits.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <variant>

// JSON forms of described types. Writing keeps field order and writes null for absent
// values; a union case adds its case name under the union's key ("runtimeType" by default)
// after its fields. Reading (json_decoder.h) is strict and all-or-nothing: a record is
// returned only when every field was read, else a JsonFormatFailure naming the key, the
// problem and the type. JSON text is read in one pass straight into records.
// A type may bring its own form: `Json kelvaraToJson(const T &)` and
// `FailureOr<T> kelvaraFromJson(values::Tag<T>, const Json &)`, found beside the type (take
// exactly T: a hook reached through an implicit conversion would capture other types).
namespace kelvara {

namespace values {

inline std::string utf8Of(std::string_view name)
{
    return std::string(name);
}

template <class T> Json toJsonValue(const T &value);

template <class T> Json recordToJson(const T &value, std::string_view unionKey)
{
    Json object = Json::object();
    forEachField<T>([&](const auto &field) {
        object[utf8Of(jsonKeyOf<T>(field.name))] = toJsonValue(value.*(field.member));
    });
    if constexpr (UnionCase<T>)
        object[utf8Of(unionKey)] = utf8Of(descriptionOf<T>().caseName);
    return object;
}

template <class K> std::string mapKeyOf(const K &key)
{
    if constexpr (std::is_same_v<K, QString>)
        return key.toStdString();
    else if constexpr (std::is_integral_v<K>)
        return std::to_string(key);
    else
        return toJsonValue(key).template get<std::string>();
}

template <class T> Json toJsonValue(const T &value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (requires { kelvaraToJson(value); }) {
        return kelvaraToJson(value);
    } else if constexpr (Described<V>) {
        return recordToJson(value, "runtimeType");
    } else if constexpr (DescribedEnum<V>) {
        for (const auto &member : enumWireMembers<V>()) {
            if (member.value == value)
                return utf8Of(member.name);
        }
        return nullptr;
    } else if constexpr (std::is_same_v<V, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_same_v<V, Utf8Text>) {
        return std::string(value.view());
    } else if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V>) {
        return value;
    } else if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, std::nullopt_t>) {
        return nullptr;
    } else if constexpr (Optional<V> || SharedPtr<V>) {
        return value ? toJsonValue(*value) : Json(nullptr);
    } else if constexpr (Variant<V>) {
        return std::visit(
            [](const auto &alternative) {
                using A = std::remove_cvref_t<decltype(alternative)>;
                if constexpr (UnionCase<A>)
                    return recordToJson(alternative, unionKeyOf<V>());
                else
                    return toJsonValue(alternative);
            },
            value);
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        return value.toBase64().toStdString();
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        return value.isValid() ? Json(value.toString(Qt::ISODateWithMs).toStdString())
                               : Json(nullptr);
    } else if constexpr (std::is_same_v<V, QDate> || std::is_same_v<V, QTime>) {
        return value.isValid() ? Json(value.toString(Qt::ISODate).toStdString()) : Json(nullptr);
    } else if constexpr (std::is_same_v<V, QUrl>) {
        return value.toString().toStdString();
    } else if constexpr (QtMap<V>) {
        Json object = Json::object();
        for (auto it = value.cbegin(); it != value.cend(); ++it)
            object[mapKeyOf(it.key())] = toJsonValue(it.value());
        return object;
    } else if constexpr (StdMap<V>) {
        Json object = Json::object();
        for (const auto &[key, mapped] : value)
            object[mapKeyOf(key)] = toJsonValue(mapped);
        return object;
    } else if constexpr (SetLike<V> || ListLike<V>) {
        Json array = Json::array();
        for (const auto &element : value)
            array.push_back(toJsonValue(element));
        return array;
    } else {
        static_assert(sizeof(V) == 0,
                      "no JSON form for this type: describe it or give kelvaraToJson");
    }
}

} // namespace values

// The JSON form of a value (records as objects in field order).
template <class T> Json toJson(const T &value)
{
    return values::toJsonValue(value);
}

namespace values {

// readJson over either source: the DOM one words failures, the text one is quiet.
template <class T> struct ValueDecoder {
    template <class S> FailureOr<T> operator()(S &source) const
    {
        JsonReader reader;
        if constexpr (S::kRandomAccess)
            reader.typeName = readTypeName<T>();
        else
            reader.quiet = true;
        FailureOr<T> read{std::in_place};
        if (!readValue(source, *read, reader))
            read = failureOf(reader.failure.value_or(JsonFormatFailure{}));
        return read;
    }
};

} // namespace values

// Reads a value from its JSON form; never a half-filled value.
template <class T> FailureOr<T> readJson(const Json &json)
{
    values::JsonDomValue source(json);
    return values::ValueDecoder<T>{}(source);
}

// The JSON form of a record that wraps exactly one value: that value's own form, with no
// object around it (for hooks: Json kelvaraToJson(const Payload &p) { return wrappedValueToJson(p);
// }).
template <values::Described T> [[nodiscard]] Json wrappedValueToJson(const T &value)
{
    constexpr auto description = values::descriptionOf<T>();
    static_assert(std::tuple_size_v<decltype(description.fields)> == 1,
                  "only a record of one field wraps a value");
    return toJson(value.*(std::get<0>(description.fields).member));
}

// Reads a described record field by field, bypassing its own kelvaraFromJson: for hooks that
// adjust the document first and then read it as usual.
template <values::Described T> [[nodiscard]] FailureOr<T> readFields(const Json &json)
{
    values::JsonReader reader;
    reader.typeName = values::readTypeName<T>();
    T value{};
    values::JsonDomValue source(json);
    if (!values::readRecord(source, value, reader))
        return failureOf(*reader.failure);
    return value;
}

// Runs `decode(source)` over JSON text in one pass, straight into records. A failure here
// only says that this pass could not read the text (decodeJsonText then asks the DOM reader).
// `readableAfter` as for JsonTextDocument.
template <class T, class Decode>
[[nodiscard]] FailureOr<T> decodeInOnePass(QByteArrayView text, Decode &&decode,
                                           std::size_t readableAfter = 0)
{
    values::JsonTextDocument document(text, readableAfter);
    values::JsonTextValue root;
    // A failure is made only when there is one: it allocates.
    if (!document.root(root))
        return failureOf(JsonFormatFailure{});
    FailureOr<T> read = decode(root);
    if (read && !document.finish())
        read = failureOf(JsonFormatFailure{});
    return read;
}

// Decodes JSON text: in one pass when it can, else `decode` runs again over the DOM of the
// same text, whose answer stands, so failures are worded as the DOM reader words them.
// `invalidText()` is the failure of a text that is no JSON.
template <class T, class Decode, class Invalid>
[[nodiscard]] FailureOr<T> decodeJsonText(QByteArrayView text, Decode &&decode,
                                          Invalid &&invalidText, std::size_t readableAfter = 0)
{
    FailureOr<T> read = decodeInOnePass<T>(text, decode, readableAfter);
    if (!read) {
        const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded()) {
            read = invalidText();
        } else {
            values::JsonDomValue source(json);
            read = decode(source);
        }
    }
    return read;
}

// Parses JSON text and reads a value from it.
template <class T> [[nodiscard]] FailureOr<T> readJsonText(QByteArrayView text)
{
    return decodeJsonText<T>(text, values::ValueDecoder<T>{}, [] {
        return failureOf(
            JsonFormatFailure{{}, QStringLiteral("Invalid JSON text"), values::readTypeName<T>()});
    });
}

} // namespace kelvara
