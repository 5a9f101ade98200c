#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Descriptions of value types, written by the macros of value_macros.h and read by the
// generic members (text form, equality, hash, JSON). Lookups go through argument-dependent
// lookup on Tag<T>, so a description lives beside its type, in the type's namespace.
namespace kelvara::values {

template <class T> struct Tag {};

template <class Owner, class Member> struct Field {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> makeField(std::string_view name, Member Owner::*member)
{
    return {name, member};
}

// unionName and caseName stay empty for plain records.
template <class... Fields> struct Description {
    std::string_view typeName;
    std::string_view unionName;
    std::string_view caseName;
    std::tuple<Fields...> fields;
};

template <class... Fields>
constexpr Description<Fields...> describeRecord(std::string_view typeName, Fields... fields)
{
    return {typeName, {}, {}, std::tuple<Fields...>{fields...}};
}

template <class... Fields>
constexpr Description<Fields...> describeCase(std::string_view typeName, std::string_view unionName,
                                              std::string_view caseName, Fields... fields)
{
    return {typeName, unionName, caseName, std::tuple<Fields...>{fields...}};
}

template <class T>
concept Described = requires { kelvaraDescribe(Tag<T>{}); };

template <class T>
concept UnionCase = Described<T> && !kelvaraDescribe(Tag<T>{}).unionName.empty();

template <class T> constexpr auto descriptionOf()
{
    return kelvaraDescribe(Tag<T>{});
}

// Calls f(field) for every field in declaration order.
template <class T, class F> constexpr void forEachField(F &&f)
{
    std::apply([&](const auto &...field) { (f(field), ...); }, descriptionOf<T>().fields);
}

// Calls f(field) in declaration order until it returns false; returns false if one did.
template <class T, class F> constexpr bool allFields(F &&f)
{
    return std::apply([&](const auto &...field) { return (f(field) && ...); },
                      descriptionOf<T>().fields);
}

// The property list of a type that compares by a subset of its fields: only the fields it
// names take part in equality and hash. Without a list every field does.
template <class T> constexpr bool isComparedField(std::string_view name)
{
    if constexpr (requires { kelvaraCompared(Tag<T>{}); }) {
        for (std::string_view compared : kelvaraCompared(Tag<T>{})) {
            if (compared == name)
                return true;
        }
        return false;
    } else {
        return true;
    }
}

// As allFields, over the fields that take part in equality and hash; the choice is made at
// compile time.
template <class T, class F> constexpr bool allComparedFields(F &&f)
{
    constexpr auto description = descriptionOf<T>();
    constexpr std::size_t count = std::tuple_size_v<decltype(description.fields)>;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (
            (!std::bool_constant<isComparedField<T>(std::get<I>(description.fields).name)>::value ||
             f(std::get<I>(description.fields))) &&
            ...);
    }(std::make_index_sequence<count>{});
}

// Secret fields print masked; they still compare and travel in JSON.
template <class T> constexpr bool isSecretField(std::string_view name)
{
    if constexpr (requires { kelvaraSecrets(Tag<T>{}); }) {
        for (std::string_view secret : kelvaraSecrets(Tag<T>{})) {
            if (secret == name)
                return true;
        }
    }
    return false;
}

template <class Owner, class Member>
constexpr std::string_view checkedFieldName(Member Owner::*, std::string_view name)
{
    return name;
}

// The JSON key of a field: its name unless the type renames it.
template <class T> constexpr std::string_view jsonKeyOf(std::string_view name)
{
    if constexpr (requires { kelvaraJsonKeys(Tag<T>{}); }) {
        for (const auto &[field, key] : kelvaraJsonKeys(Tag<T>{})) {
            if (field == name)
                return key;
        }
    }
    return name;
}

// Fields whose missing or null JSON value keeps the record's default member value.
template <class T> constexpr bool hasJsonDefault(std::string_view name)
{
    if constexpr (requires { kelvaraJsonDefaults(Tag<T>{}); }) {
        for (std::string_view field : kelvaraJsonDefaults(Tag<T>{})) {
            if (field == name)
                return true;
        }
    }
    return false;
}

// The key that carries a union's case name in JSON.
template <class Union> constexpr std::string_view unionKeyOf()
{
    if constexpr (requires { kelvaraUnionKey(Tag<Union>{}); })
        return kelvaraUnionKey(Tag<Union>{});
    else
        return "runtimeType";
}

template <class E> struct EnumMember {
    E value;
    std::string_view name;
};

// An enumerator written `private_` prints as "private": the underscore only dodges a keyword.
constexpr std::string_view enumMemberName(std::string_view spelled)
{
    if (spelled.size() > 1 && spelled.back() == '_')
        spelled.remove_suffix(1);
    return spelled;
}

template <class E, std::size_t N> struct EnumDescription {
    std::string_view typeName;
    std::array<EnumMember<E>, N> members;
};

template <class E, std::size_t N>
constexpr EnumDescription<E, N> describeEnum(std::string_view typeName,
                                             std::array<EnumMember<E>, N> members)
{
    return {typeName, members};
}

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires { kelvaraEnum(Tag<E>{}); };

template <class E> constexpr std::string_view enumName(E value)
{
    for (const auto &member : kelvaraEnum(Tag<E>{}).members) {
        if (member.value == value)
            return member.name;
    }
    return {};
}

// Wire texts of an enumeration: its own table if it has one, else the value names.
template <class E> constexpr auto enumWireMembers()
{
    if constexpr (requires { kelvaraEnumWire(Tag<E>{}); })
        return kelvaraEnumWire(Tag<E>{});
    else
        return kelvaraEnum(Tag<E>{}).members;
}

} // namespace kelvara::values
