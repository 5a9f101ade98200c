#pragma once

#include "base/values/fields.h"

namespace kelvara::models {

enum class Gender { male, female, unspecified };
KELVARA_ENUM(Gender, male, female, unspecified);

// Reads "male", "female" or "unspecified"; any other text names the supported values.
FailureOr<Gender> kelvaraFromJson(values::Tag<Gender>, const Json &json);

} // namespace kelvara::models
