#pragma once

#include "base/values/json_form.h"

#include <QString>

#include <string>
#include <string_view>

// Reading one key of a reply whose cases are chosen by hand (by a result code or a "type"),
// with the same checks and failures as the generated readers, over a DOM value or over text
// read in one pass (see decodeJsonText).
namespace kelvara::models {

// The key must be present (null counts as a value of the wrong kind for non-optional T).
// Reads into `out`, which is left unspecified when the read fails.
template <class T, values::JsonSource S>
FailureOr<Unit> readKeyInto(S &object, std::string_view key, T &out, const QString &typeName)
{
    values::JsonReader reader;
    reader.typeName = typeName;
    reader.quiet = !S::kRandomAccess;
    bool isObject = false;
    if (!values::isKind(object, values::JsonKind::object, isObject))
        return failureOf(JsonFormatFailure{});
    if (!isObject) {
        values::failKind(reader, u"Expected an object, got ", object);
        return failureOf(reader.failure.value_or(JsonFormatFailure{}));
    }
    S found{};
    bool present = false;
    if (!object.member(key, found, present))
        return failureOf(JsonFormatFailure{});
    if (!present) {
        reader.failAt(values::qstringOf(key),
                      u"Required keys are missing: " + values::qstringOf(key));
        return failureOf(reader.failure.value_or(JsonFormatFailure{}));
    }
    if (!values::readField(found, key, out, reader))
        return failureOf(reader.failure.value_or(JsonFormatFailure{}));
    return Unit{};
}

template <class T, values::JsonSource S>
FailureOr<T> readKey(S &object, std::string_view key, const QString &typeName)
{
    T value{};
    if (FailureOr<Unit> read = readKeyInto(object, key, value, typeName); !read)
        return failureOf(read.error());
    return value;
}

template <class T>
FailureOr<T> readKey(const Json &object, const std::string &key, const QString &typeName)
{
    values::JsonDomValue source(object);
    return readKey<T>(source, key, typeName);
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
