#pragma once

#include "core/values/field_list.h"

// Field-by-field equality of described records and cases. Containers compare through their
// own operator== (lists in order, sets and maps by content), handles (shared_ptr) by identity.
namespace kelvara::values {

template <class T> bool fieldsEqual(const T &a, const T &b)
{
    if (&a == &b)
        return true;
    return allFields<T>([&](const auto &field) { return a.*(field.member) == b.*(field.member); });
}

} // namespace kelvara::values
