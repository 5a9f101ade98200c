#pragma once

#include "base/failures/failure.h"
#include "base/values/field_list.h"

#include <nlohmann/json_fwd.hpp>

// The JSON value type, declared only: enough for a header to declare a type's own JSON form
// (`Json kelvaraToJson(const T &)`, `FailureOr<T> kelvaraFromJson(values::Tag<T>, const Json &)`)
// or a function that takes or returns JSON. Reading and writing JSON needs json_form.h, which
// only the .cpp files that do it include: the full parser is a heavy header.
namespace kelvara {

using Json = nlohmann::ordered_json;

// Defined in json_form.h.
template <class T> [[nodiscard]] Json toJson(const T &value);
template <class T> [[nodiscard]] FailureOr<T> readJson(const Json &json);

} // namespace kelvara
