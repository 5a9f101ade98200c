#pragma once

// Value members of records and unions from one field list: include this and write
// KELVARA_FIELDS / KELVARA_CASE beside the type (see value_macros.h for the options).
//   toText(value)            text form
//   a == b, qHash, std::hash equality and hashes over every field
//   copyWith(value, &T::field, newValue, ...)
//   toJson(value), readJson<T>(json), readJsonText<T>(bytes)   with json_form.h, which only
//                                         the .cpp files that read or write JSON include
//   std::visit(overloaded{...}, union)    one handler per case; add [](const auto &) {...}
//                                         as the fallback of a partial dispatch
// A field whose type has no value equality of its own (a media room, a picked file, a token
// set that compares by identity) is held as std::shared_ptr: it compares and hashes by
// identity and prints its pointee.
#include "base/values/copy_with.h"
#include "base/values/json_type.h"
#include "base/values/overloaded.h"
#include "base/values/value_macros.h"
#include "base/values/value_text.h"
