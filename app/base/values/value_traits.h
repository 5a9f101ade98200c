#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <variant>

// Shape tests shared by the generic value members.
namespace kelvara::values {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
concept Optional = IsOptional<std::remove_cvref_t<T>>::value;

template <class T> struct IsVariant : std::false_type {};
template <class... Ts> struct IsVariant<std::variant<Ts...>> : std::true_type {};
template <class T>
concept Variant = IsVariant<std::remove_cvref_t<T>>::value;

// Handles compare by identity: the pointer, not the pointee.
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept SharedPtr = IsSharedPtr<std::remove_cvref_t<T>>::value;

// A box holding an optional value, for a type that may hold itself (a message quoting a
// message): its JSON form is the held value or null.
template <class T>
concept Boxed = requires { typename std::remove_cvref_t<T>::boxed_type; };

// QMap and QHash iterate over values; their iterators know the key.
template <class T>
concept QtMap = requires(const T &m) {
    typename T::key_type;
    typename T::mapped_type;
    m.cbegin().key();
    m.cbegin().value();
};

template <class T>
concept StdMap = !QtMap<T> && std::ranges::range<T> && requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <class T>
concept MapLike = QtMap<T> || StdMap<T>;

template <class T>
concept SetLike = std::ranges::range<T> && !MapLike<T> && requires { typename T::key_type; };

template <class T>
concept ListLike =
    std::ranges::range<T> && !MapLike<T> && !SetLike<T> && !std::is_same_v<T, QString> &&
    !std::is_same_v<T, QByteArray> && !std::is_convertible_v<T, std::string_view>;

} // namespace kelvara::values
