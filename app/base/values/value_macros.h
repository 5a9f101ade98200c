#pragma once

#include "base/values/field_list.h"
#include "base/values/preprocessor.h"
#include "base/values/value_equal.h"
#include "base/values/value_hash.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>

// The one field-list mechanism. Write the macro right after the type, in its namespace:
//   struct RoomMeta { QString title; bool hasWaitingRoom = false; };
//   KELVARA_FIELDS(RoomMeta, title, hasWaitingRoom);
//   struct ChatStarted { QString chatId; };
//   KELVARA_CASE(ChatStarted, "ChatEvent", "started", chatId);
// Each gives the text form, ==, qHash/std::hash and the JSON form. Options, also beside the type:
//   KELVARA_FIELDS_AS(Type, "Printed", field...) a record printed under another type name
//   KELVARA_SECRETS(Type, field...)           fields printed masked in text forms
//   KELVARA_COMPARED(Type, field...)          the property list: only these fields take part
//                                             in == and hash (text form and JSON keep all)
//   auto kelvaraPropertyList(const Type &v)   a property list beyond a choice of fields (a
//     { return std::tie(v.a, v.meta.name); }  nested field, a constant): == and hash use it
//   KELVARA_JSON_KEYS(Type, field, "key", ...) JSON keys that differ from the field names
//   KELVARA_JSON_DEFAULTS(Type, field...)     a missing or null key keeps the member's default
//   KELVARA_UNION_KEY(Union, "type")           the discriminator key of a union (a std::variant)
//   KELVARA_ENUM(Enum, value...)               text form "Enum.value"; JSON uses the value names
//   KELVARA_ENUM_WIRE(Enum, value, "TEXT", ...) JSON/wire texts that differ from the value names

// Templates that take exactly Type: the field-by-field bodies are built only in the files
// that compare or hash the type, not in every file that includes its header.
#define KELVARA_DETAIL_VALUE_MEMBERS(Type)                                                         \
    template <::std::same_as<Type> KelvaraT>                                                       \
    [[maybe_unused]] bool operator==(const KelvaraT &a, const KelvaraT &b)                         \
    {                                                                                              \
        return ::kelvara::values::fieldsEqual(a, b);                                               \
    }                                                                                              \
    template <::std::same_as<Type> KelvaraT>                                                       \
    [[maybe_unused]] std::size_t qHash(const KelvaraT &value, std::size_t seed = 0)                \
    {                                                                                              \
        return ::kelvara::values::hashOf(value, seed);                                             \
    }                                                                                              \
    static_assert(true)

#define KELVARA_FIELDS(Type, ...) KELVARA_FIELDS_AS(Type, #Type, __VA_ARGS__)

// For a record whose printed type name is not its C++ name (a holder's state "HomeState").
#define KELVARA_FIELDS_AS(Type, printedName, ...)                                                  \
    template <::std::same_as<Type> KelvaraT>                                                       \
    [[maybe_unused]] constexpr auto kelvaraDescribe(::kelvara::values::Tag<KelvaraT>)              \
    {                                                                                              \
        return ::kelvara::values::describeRecord(                                                  \
            printedName KELVARA_PP_FOR_EACH(KELVARA_DETAIL_LEADING_FIELD, KelvaraT, __VA_ARGS__)); \
    }                                                                                              \
    KELVARA_DETAIL_VALUE_MEMBERS(Type)

#define KELVARA_CASE(Type, unionName, caseName, ...)                                               \
    template <::std::same_as<Type> KelvaraT>                                                       \
    [[maybe_unused]] constexpr auto kelvaraDescribe(::kelvara::values::Tag<KelvaraT>)              \
    {                                                                                              \
        return ::kelvara::values::describeCase(                                                    \
            #Type, unionName,                                                                      \
            caseName KELVARA_PP_FOR_EACH(KELVARA_DETAIL_LEADING_FIELD, KelvaraT, __VA_ARGS__));    \
    }                                                                                              \
    KELVARA_DETAIL_VALUE_MEMBERS(Type)

#define KELVARA_DETAIL_LEADING_FIELD(Type, field)                                                  \
    , ::kelvara::values::makeField(#field, &Type::field)

#define KELVARA_DETAIL_FIELD_NAME(Type, field)                                                     \
    ::kelvara::values::checkedFieldName(&Type::field, #field),

#define KELVARA_SECRETS(Type, ...)                                                                 \
    [[maybe_unused]] constexpr auto kelvaraSecrets(::kelvara::values::Tag<Type>)                   \
    {                                                                                              \
        return std::array<std::string_view, KELVARA_DETAIL_COUNT(__VA_ARGS__)>{                    \
            KELVARA_PP_FOR_EACH(KELVARA_DETAIL_FIELD_NAME, Type, __VA_ARGS__)};                    \
    }                                                                                              \
    static_assert(true)

#define KELVARA_COMPARED(Type, ...)                                                                \
    [[maybe_unused]] constexpr auto kelvaraCompared(::kelvara::values::Tag<Type>)                  \
    {                                                                                              \
        return std::array<std::string_view, KELVARA_DETAIL_COUNT(__VA_ARGS__)>{                    \
            KELVARA_PP_FOR_EACH(KELVARA_DETAIL_FIELD_NAME, Type, __VA_ARGS__)};                    \
    }                                                                                              \
    static_assert(true)

#define KELVARA_JSON_DEFAULTS(Type, ...)                                                           \
    [[maybe_unused]] constexpr auto kelvaraJsonDefaults(::kelvara::values::Tag<Type>)              \
    {                                                                                              \
        return std::array<std::string_view, KELVARA_DETAIL_COUNT(__VA_ARGS__)>{                    \
            KELVARA_PP_FOR_EACH(KELVARA_DETAIL_FIELD_NAME, Type, __VA_ARGS__)};                    \
    }                                                                                              \
    static_assert(true)

#define KELVARA_DETAIL_KEY_PAIR(Type, field, key)                                                  \
    std::pair<std::string_view, std::string_view>{                                                 \
        ::kelvara::values::checkedFieldName(&Type::field, #field), key},

#define KELVARA_JSON_KEYS(Type, ...)                                                               \
    [[maybe_unused]] constexpr auto kelvaraJsonKeys(::kelvara::values::Tag<Type>)                  \
    {                                                                                              \
        return std::array{KELVARA_PP_FOR_EACH_PAIR(KELVARA_DETAIL_KEY_PAIR, Type, __VA_ARGS__)};   \
    }                                                                                              \
    static_assert(true)

#define KELVARA_UNION_KEY(Union, key)                                                              \
    [[maybe_unused]] constexpr std::string_view kelvaraUnionKey(::kelvara::values::Tag<Union>)     \
    {                                                                                              \
        return key;                                                                                \
    }                                                                                              \
    static_assert(true)

#define KELVARA_DETAIL_ENUM_MEMBER(Enum, value)                                                    \
    ::kelvara::values::EnumMember<Enum>{Enum::value, ::kelvara::values::enumMemberName(#value)},

#define KELVARA_ENUM(Enum, ...) KELVARA_ENUM_AS(Enum, #Enum, __VA_ARGS__)

// For a printed type name that is no valid C++ name ("_MenuAction").
#define KELVARA_ENUM_AS(Enum, printedName, ...)                                                    \
    [[maybe_unused]] constexpr auto kelvaraEnum(::kelvara::values::Tag<Enum>)                      \
    {                                                                                              \
        return ::kelvara::values::describeEnum(                                                    \
            printedName,                                                                           \
            std::array{KELVARA_PP_FOR_EACH(KELVARA_DETAIL_ENUM_MEMBER, Enum, __VA_ARGS__)});       \
    }                                                                                              \
    static_assert(true)

#define KELVARA_DETAIL_WIRE_MEMBER(Enum, value, text)                                              \
    ::kelvara::values::EnumMember<Enum>{Enum::value, text},

#define KELVARA_ENUM_WIRE(Enum, ...)                                                               \
    [[maybe_unused]] constexpr auto kelvaraEnumWire(::kelvara::values::Tag<Enum>)                  \
    {                                                                                              \
        return std::array{                                                                         \
            KELVARA_PP_FOR_EACH_PAIR(KELVARA_DETAIL_WIRE_MEMBER, Enum, __VA_ARGS__)};              \
    }                                                                                              \
    static_assert(true)

// A term pasted into a sum: parentheses around it would break the sum.
#define KELVARA_DETAIL_ONE(ctx, x) +1 // NOLINT(bugprone-macro-parentheses)
#define KELVARA_DETAIL_COUNT(...) (0 KELVARA_PP_FOR_EACH(KELVARA_DETAIL_ONE, ~, __VA_ARGS__))

// std::hash for every described record and case, so they key unordered containers too.
template <class T>
    requires kelvara::values::Described<T>
struct std::hash<T> {
    std::size_t operator()(const T &value) const noexcept { return kelvara::values::hashOf(value); }
};
