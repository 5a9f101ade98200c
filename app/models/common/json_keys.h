#pragma once

#include "base/values/json_form.h"

#include <QString>

#include <string>

// Reading one key of a reply whose cases are chosen by hand (by a result code or a "type"),
// with the same checks and failures as the generated readers.
namespace kelvara::models {

// The key must be present (null counts as a value of the wrong kind for non-optional T).
template <class T>
FailureOr<T> readKey(const Json &object, const std::string &key, const QString &typeName)
{
    values::JsonReader reader;
    reader.typeName = typeName;
    if (!object.is_object()) {
        reader.fail(u"Expected an object, got " + values::jsonKindOf(object));
        return failureOf(*reader.failure);
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        reader.failAt(QString::fromStdString(key),
                      u"Required keys are missing: " + QString::fromStdString(key));
        return failureOf(*reader.failure);
    }
    T value{};
    if (!values::readField(*found, key, value, reader))
        return failureOf(*reader.failure);
    return value;
}

// Present and not null.
inline bool hasValue(const Json &object, const std::string &key)
{
    if (!object.is_object())
        return false;
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

} // namespace kelvara::models
