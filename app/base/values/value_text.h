#pragma once

#include "base/values/field_list.h"
#include "base/values/value_traits.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QUrl>

#include <concepts>
#include <type_traits>
#include <variant>

// Text forms: "Type(field: value, ...)", "Union.case(field: value)", "Enum.value", lists in
// [], sets and maps in {}, absent values as null, secret fields masked.
namespace kelvara {

namespace values {

inline constexpr auto kMaskedText = u"***";

inline QString textOfName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

template <class T> void appendText(QString &out, const T &value);

template <class T> void appendFieldsText(QString &out, const T &value)
{
    constexpr auto description = descriptionOf<T>();
    if (description.unionName.empty()) {
        out += textOfName(description.typeName);
    } else {
        out += textOfName(description.unionName);
        out += u'.';
        out += textOfName(description.caseName);
    }
    out += u'(';
    bool first = true;
    forEachField<T>([&](const auto &field) {
        if (!first)
            out += u", ";
        first = false;
        out += textOfName(field.name);
        out += u": ";
        const auto &member = value.*(field.member);
        if (isSecretField<T>(field.name)) {
            if constexpr (Optional<decltype(member)> || SharedPtr<decltype(member)>) {
                if (!member) {
                    out += u"null";
                    return;
                }
            }
            out += kMaskedText;
        } else {
            appendText(out, member);
        }
    });
    out += u')';
}

template <class Range> void appendElementsText(QString &out, const Range &range)
{
    bool first = true;
    for (const auto &element : range) {
        if (!first)
            out += u", ";
        first = false;
        appendText(out, element);
    }
}

template <class T> void appendText(QString &out, const T &value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (requires { kelvaraText(value); }) {
        out += kelvaraText(value); // a type's own text form
    } else if constexpr (Described<V>) {
        appendFieldsText(out, value);
    } else if constexpr (DescribedEnum<V>) {
        out += textOfName(kelvaraEnum(Tag<V>{}).typeName);
        out += u'.';
        out += textOfName(enumName(value));
    } else if constexpr (std::is_same_v<V, QString>) {
        out += value;
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? u"true" : u"false";
    } else if constexpr (std::is_integral_v<V>) {
        out += QString::number(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        out += QString::number(value, 'g', QLocale::FloatingPointShortest);
    } else if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, std::nullopt_t>) {
        out += u"null";
    } else if constexpr (Optional<V> || SharedPtr<V>) {
        if (value)
            appendText(out, *value);
        else
            out += u"null";
    } else if constexpr (Variant<V>) {
        std::visit([&](const auto &alternative) { appendText(out, alternative); }, value);
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        out += u"bytes(" + QString::number(value.size()) + u')';
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        out += value.isValid() ? value.toString(Qt::ISODateWithMs) : QStringLiteral("invalid");
    } else if constexpr (std::is_same_v<V, QDate> || std::is_same_v<V, QTime>) {
        out += value.toString(Qt::ISODate);
    } else if constexpr (std::is_same_v<V, QUrl>) {
        out += value.toString();
    } else if constexpr (QtMap<V>) {
        out += u'{';
        bool first = true;
        for (auto it = value.cbegin(); it != value.cend(); ++it) {
            if (!first)
                out += u", ";
            first = false;
            appendText(out, it.key());
            out += u": ";
            appendText(out, it.value());
        }
        out += u'}';
    } else if constexpr (StdMap<V>) {
        out += u'{';
        bool first = true;
        for (const auto &[key, mapped] : value) {
            if (!first)
                out += u", ";
            first = false;
            appendText(out, key);
            out += u": ";
            appendText(out, mapped);
        }
        out += u'}';
    } else if constexpr (SetLike<V>) {
        out += u'{';
        appendElementsText(out, value);
        out += u'}';
    } else if constexpr (ListLike<V>) {
        out += u'[';
        appendElementsText(out, value);
        out += u']';
    } else {
        static_assert(sizeof(V) == 0,
                      "no text form for this type: describe it or give kelvaraText");
    }
}

} // namespace values

// The text form of any value type (records, union cases, unions, enums, collections).
template <class T> [[nodiscard]] QString toText(const T &value)
{
    QString out;
    values::appendText(out, value);
    return out;
}

} // namespace kelvara
