#pragma once

// A Qt header first: moc (Qt 6.4) cannot parse <concepts> before Qt has set its macros.
#include <QtGlobal>

#include <concepts>
#include <utility>

namespace kelvara {

namespace values {

template <class T> void applyChanges(T &) {}

template <class T, class Owner, class Member, class Value, class... Rest>
    requires std::derived_from<T, Owner> && std::assignable_from<Member &, Value &&>
void applyChanges(T &value, Member Owner::*member, Value &&changed, Rest &&...rest)
{
    value.*member = std::forward<Value>(changed);
    applyChanges(value, std::forward<Rest>(rest)...);
}

} // namespace values

// A copy with the named fields changed and the others kept; pass std::nullopt to clear an
// optional field: copyWith(state, &State::status, Loading{}, &State::attachment, std::nullopt).
template <class T, class... Changes> [[nodiscard]] T copyWith(T value, Changes &&...changes)
{
    static_assert(sizeof...(Changes) % 2 == 0, "copyWith takes pairs of member and value");
    values::applyChanges(value, std::forward<Changes>(changes)...);
    return value;
}

// A copy with fields of one of its member records changed:
// copyWithIn(state, &State::view, &View::openDrawer, drawer).
template <class T, class Owner, class Inner, class... Changes>
    requires std::derived_from<T, Owner>
[[nodiscard]] T copyWithIn(T value, Inner Owner::*inner, Changes &&...changes)
{
    value.*inner = copyWith(std::move(value.*inner), std::forward<Changes>(changes)...);
    return value;
}

} // namespace kelvara
