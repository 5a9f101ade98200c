#pragma once

#include "base/failures/failure.h"
#include "base/values/field_list.h"
#include "base/values/json_type.h"
#include "base/values/value_traits.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// JSON forms of described types. Writing keeps field order and writes null for absent
// values; a union case adds its case name under the union's key ("runtimeType" by default)
// after its fields. Reading is strict and all-or-nothing: a record is returned only when
// every field was read, else a JsonFormatFailure naming the key, the problem and the type.
// A type may bring its own form: `Json kelvaraToJson(const T &)` and
// `FailureOr<T> kelvaraFromJson(values::Tag<T>, const Json &)`, found beside the type (take
// exactly T: a hook reached through an implicit conversion would capture other types).
namespace kelvara {

namespace values {

inline std::string utf8Of(std::string_view name)
{
    return std::string(name);
}

inline QString qstringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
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

// Where a read stands and why it failed. The path is kept as views into the descriptions
// and the document, and made into text only when a read fails: decoding stays cheap.
struct JsonReader {
    struct Step {
        std::string_view key; // empty for a list position
        std::size_t index = 0;
    };
    std::vector<Step> path;
    QString typeName;             // of the whole read, until a described type is entered
    std::string_view currentType; // the described record, case or union being read
    std::optional<JsonFormatFailure> failure;

    void enter(std::string_view key) { path.push_back({key, 0}); }
    void enterIndex(std::size_t index) { path.push_back({{}, index}); }
    void leave() { path.pop_back(); }

    [[nodiscard]] QString pathText() const
    {
        QString text;
        for (const Step &step : path) {
            if (!text.isEmpty())
                text += u'.';
            if (step.key.empty())
                text += u'[' + QString::number(step.index) + u']';
            else
                text += QString::fromUtf8(step.key.data(), qsizetype(step.key.size()));
        }
        return text;
    }

    bool fail(const QString &message) { return failAt(pathText(), message); }

    bool failAt(const QString &key, const QString &message)
    {
        const QString type = currentType.empty() ? typeName
                                                 : QString::fromUtf8(currentType.data(),
                                                                     qsizetype(currentType.size()));
        failure = JsonFormatFailure{key, message, type};
        return false;
    }
};

inline QString jsonKindOf(const Json &json)
{
    return QString::fromLatin1(json.type_name());
}

template <class T> bool readValue(const Json &json, T &out, JsonReader &reader);

template <class T>
bool readField(const Json &json, std::string_view key, T &out, JsonReader &reader)
{
    reader.enter(key);
    const bool ok = readValue(json, out, reader);
    if (ok)
        reader.leave();
    return ok;
}

// Reads the fields of a record or case; the union key, if any, is not a field.
template <class T> bool readRecord(const Json &json, T &out, JsonReader &reader)
{
    constexpr auto description = descriptionOf<T>();
    const std::string_view outerType = reader.currentType;
    reader.currentType =
        description.unionName.empty() ? description.typeName : description.unionName;
    if (!json.is_object())
        return reader.fail(u"Expected an object, got " + jsonKindOf(json));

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

    const bool ok = allFields<T>([&](const auto &field) {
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
        return readField(*found, key, member, reader);
    });
    if (ok)
        reader.currentType = outerType;
    return ok;
}

template <class V, std::size_t I = 0>
bool readUnionCase(const Json &json, const std::string &caseName, V &out, JsonReader &reader)
{
    if constexpr (I == std::variant_size_v<V>) {
        return false;
    } else {
        using Case = std::variant_alternative_t<I, V>;
        static_assert(UnionCase<Case>, "a union read from JSON holds described cases");
        if (descriptionOf<Case>().caseName == caseName) {
            Case value{};
            if (!readRecord(json, value, reader))
                return false;
            out = std::move(value);
            return true;
        }
        return readUnionCase<V, I + 1>(json, caseName, out, reader);
    }
}

template <class V> bool readUnion(const Json &json, V &out, JsonReader &reader)
{
    using First = std::variant_alternative_t<0, V>;
    constexpr std::string_view key = unionKeyOf<V>();
    constexpr std::string_view unionName = descriptionOf<First>().unionName;
    const auto invalid = [&](const QString &read) {
        reader.enter(key);
        reader.currentType = unionName;
        return reader.fail(u"Invalid union type " + read + u'!');
    };
    if (!json.is_object()) {
        reader.currentType = unionName;
        return reader.fail(u"Expected an object, got " + jsonKindOf(json));
    }
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return invalid(QStringLiteral("null"));
    const std::string read =
        found->is_string() ? found->get_ref<const std::string &>() : found->dump();
    if (readUnionCase(json, read, out, reader))
        return true;
    if (reader.failure)
        return false;
    return invalid(u'"' + QString::fromStdString(read) + u'"');
}

template <class I> bool readInteger(const Json &json, I &out, JsonReader &reader)
{
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > std::uint64_t(std::numeric_limits<I>::max()))
                return reader.fail(QStringLiteral("Number out of range"));
            out = I(value);
            return true;
        }
        const auto value = json.get<std::int64_t>();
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
    if (json.is_number_float()) {
        const double value = std::trunc(json.get<double>());
        if (!std::isfinite(value) || value < double(std::numeric_limits<I>::min()) ||
            value >= double(std::numeric_limits<I>::max()))
            return reader.fail(QStringLiteral("Number out of range"));
        out = I(value);
        return true;
    }
    return reader.fail(u"Expected a number, got " + jsonKindOf(json));
}

template <class T> bool readValue(const Json &json, T &out, JsonReader &reader)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (requires { kelvaraFromJson(Tag<V>{}, json); }) {
        FailureOr<V> read = kelvaraFromJson(Tag<V>{}, json);
        if (!read) {
            if (const auto *format = read.error().template as<JsonFormatFailure>())
                return reader.fail(format->message);
            return reader.fail(toText(read.error()));
        }
        out = std::move(*read);
        return true;
    } else if constexpr (Described<V>) {
        return readRecord(json, out, reader);
    } else if constexpr (DescribedEnum<V>) {
        if (!json.is_string())
            return reader.fail(u"Expected a text, got " + jsonKindOf(json));
        const std::string text = json.get<std::string>();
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
        return reader.fail(u'"' + QString::fromStdString(text) + u"\" is not a value of " +
                           qstringOf(kelvaraEnum(Tag<V>{}).typeName));
    } else if constexpr (std::is_same_v<V, QString>) {
        if (!json.is_string())
            return reader.fail(u"Expected a text, got " + jsonKindOf(json));
        out = QString::fromStdString(json.get<std::string>());
        return true;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!json.is_boolean())
            return reader.fail(u"Expected a truth value, got " + jsonKindOf(json));
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        return readInteger(json, out, reader);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!json.is_number())
            return reader.fail(u"Expected a number, got " + jsonKindOf(json));
        out = json.get<V>();
        return true;
    } else if constexpr (std::is_same_v<V, std::monostate>) {
        return true;
    } else if constexpr (Optional<V>) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename V::value_type value{};
        if (!readValue(json, value, reader))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (SharedPtr<V>) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        auto value = std::make_shared<std::remove_const_t<typename V::element_type>>();
        if (!readValue(json, *value, reader))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (Variant<V>) {
        return readUnion(json, out, reader);
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        if (!json.is_string())
            return reader.fail(u"Expected a text, got " + jsonKindOf(json));
        const auto decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(json.get<std::string>()),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return reader.fail(QStringLiteral("Expected base64 text"));
        out = *decoded;
        return true;
    } else if constexpr (std::is_same_v<V, QDateTime> || std::is_same_v<V, QDate> ||
                         std::is_same_v<V, QTime>) {
        if (!json.is_string())
            return reader.fail(u"Expected an ISO-8601 text, got " + jsonKindOf(json));
        const QString text = QString::fromStdString(json.get<std::string>());
        V value = V::fromString(text, Qt::ISODateWithMs);
        if (!value.isValid())
            value = V::fromString(text, Qt::ISODate);
        if (!value.isValid())
            return reader.fail(u"Invalid ISO-8601 text \"" + text + u'"');
        out = value;
        return true;
    } else if constexpr (std::is_same_v<V, QUrl>) {
        if (!json.is_string())
            return reader.fail(u"Expected a text, got " + jsonKindOf(json));
        out = QUrl(QString::fromStdString(json.get<std::string>()), QUrl::StrictMode);
        if (!out.isValid())
            return reader.fail(QStringLiteral("Invalid address"));
        return true;
    } else if constexpr (MapLike<V>) {
        if (!json.is_object())
            return reader.fail(u"Expected an object, got " + jsonKindOf(json));
        static_assert(std::is_same_v<typename V::key_type, QString>, "JSON maps have text keys");
        V result;
        for (const auto &[key, element] : json.items()) {
            typename V::mapped_type value{};
            if (!readField(element, key, value, reader))
                return false;
            result[QString::fromStdString(key)] = std::move(value);
        }
        out = std::move(result);
        return true;
    } else if constexpr (SetLike<V> || ListLike<V>) {
        if (!json.is_array())
            return reader.fail(u"Expected a list, got " + jsonKindOf(json));
        V result;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename V::value_type value{};
            reader.enterIndex(i);
            if (!readValue(json[i], value, reader))
                return false;
            reader.leave();
            if constexpr (SetLike<V>)
                result.insert(std::move(value));
            else
                result.push_back(std::move(value));
        }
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

} // namespace values

// The JSON form of a value (records as objects in field order).
template <class T> Json toJson(const T &value)
{
    return values::toJsonValue(value);
}

// Reads a value from its JSON form; never a half-filled value.
template <class T> FailureOr<T> readJson(const Json &json)
{
    values::JsonReader reader;
    reader.typeName = values::readTypeName<T>();
    T value{};
    if (!values::readValue(json, value, reader))
        return failureOf(*reader.failure);
    return value;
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
    if (!values::readRecord(json, value, reader))
        return failureOf(*reader.failure);
    return value;
}

// Parses JSON text and reads a value from it.
template <class T> [[nodiscard]] FailureOr<T> readJsonText(QByteArrayView text)
{
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded())
        return failureOf(
            JsonFormatFailure{{}, QStringLiteral("Invalid JSON text"), values::readTypeName<T>()});
    return readJson<T>(json);
}

} // namespace kelvara
