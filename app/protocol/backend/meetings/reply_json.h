#pragma once

#include "base/failures/failure.h"
#include "base/values/json_type.h"

#include <google/protobuf/message.h>

namespace kelvara::protocol {

// A reply's proto3 JSON form, printed and parsed again, as the history readers take it.
// Fields at their default are left out, so the readers' defaults apply.
[[nodiscard]] FailureOr<Json> replyJson(const google::protobuf::Message &reply);

} // namespace kelvara::protocol
