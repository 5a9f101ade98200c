#pragma once

#include "base/values/field_list.h"
#include "base/values/value_traits.h"

#include <QHashFunctions>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <variant>

// Hashes that agree with the generated equality: runtime type and every field; sets and maps
// independent of their order.
namespace kelvara::values {

inline std::size_t combineHash(std::size_t seed, std::size_t value) noexcept
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

inline constexpr std::size_t kAbsentHash = 0x5bd1e995;

template <class T> std::size_t hashOf(const T &value, std::size_t seed = 0);

template <class T> std::size_t fieldsHash(const T &value, std::size_t seed)
{
    constexpr auto description = descriptionOf<T>();
    std::size_t hash = combineHash(
        seed,
        qHash(QByteArrayView(description.typeName.data(), qsizetype(description.typeName.size()))));
    hash = combineHash(hash, qHash(QByteArrayView(description.caseName.data(),
                                                  qsizetype(description.caseName.size()))));
    if constexpr (requires { kelvaraPropertyList(value); }) {
        std::apply(
            [&](const auto &...property) { ((hash = combineHash(hash, hashOf(property))), ...); },
            kelvaraPropertyList(value));
        return hash;
    }
    allComparedFields<T>([&](const auto &field) {
        hash = combineHash(hash, hashOf(value.*(field.member)));
        return true;
    });
    return hash;
}

template <class T> std::size_t hashOf(const T &value, std::size_t seed)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (Described<V>) {
        return fieldsHash(value, seed);
    } else if constexpr (std::is_enum_v<V>) {
        return combineHash(seed, qHash(std::underlying_type_t<V>(value)));
    } else if constexpr (std::is_same_v<V, std::monostate>) {
        return combineHash(seed, kAbsentHash);
    } else if constexpr (Optional<V>) {
        return value ? hashOf(*value, seed) : combineHash(seed, kAbsentHash);
    } else if constexpr (SharedPtr<V>) {
        return combineHash(seed, qHash(static_cast<const void *>(value.get())));
    } else if constexpr (Variant<V>) {
        return std::visit(
            [&](const auto &alternative) {
                return hashOf(alternative, combineHash(seed, value.index()));
            },
            value);
    } else if constexpr (QtMap<V>) {
        std::size_t sum = 0;
        for (auto it = value.cbegin(); it != value.cend(); ++it)
            sum += combineHash(hashOf(it.key()), hashOf(it.value()));
        return combineHash(seed, sum);
    } else if constexpr (StdMap<V>) {
        std::size_t sum = 0;
        for (const auto &[key, mapped] : value)
            sum += combineHash(hashOf(key), hashOf(mapped));
        return combineHash(seed, sum);
    } else if constexpr (SetLike<V>) {
        std::size_t sum = 0;
        for (const auto &element : value)
            sum += hashOf(element);
        return combineHash(seed, sum);
    } else if constexpr (ListLike<V>) {
        std::size_t hash = combineHash(seed, std::size_t(std::ranges::distance(value)));
        for (const auto &element : value)
            hash = hashOf(element, hash);
        return hash;
    } else if constexpr (requires { qHash(value); }) {
        return combineHash(seed, qHash(value));
    } else {
        return combineHash(seed, std::hash<V>{}(value));
    }
}

} // namespace kelvara::values
