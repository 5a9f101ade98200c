#pragma once

#include "base/values/field_list.h"

// Field-by-field equality of described records and cases (over their property list, if
// they declare one). A type whose property list holds more than a choice of its fields
// (a field of a nested value, a constant) gives it as a tuple: kelvaraPropertyList(value).
// Containers compare through their own operator== (lists in order, sets and maps by content),
// handles (shared_ptr) by identity.
namespace kelvara::values {

template <class T> bool fieldsEqual(const T &a, const T &b)
{
    if (&a == &b)
        return true;
    if constexpr (requires { kelvaraPropertyList(a); })
        return kelvaraPropertyList(a) == kelvaraPropertyList(b);
    return allComparedFields<T>(
        [&](const auto &field) { return a.*(field.member) == b.*(field.member); });
}

} // namespace kelvara::values
