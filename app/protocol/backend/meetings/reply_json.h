#pragma once

#include "base/failures/failure.h"
#include "base/values/json_type.h"

#include <google/protobuf/message.h>

namespace kelvara::protocol {

// Whether a reply's JSON form keeps the fields at their default (0, "", []); unset messages
// (dates) stay out either way.
enum class DefaultFields { leftOut, kept };

// A reply's proto3 JSON form, printed and parsed again, as the history readers take it. Left
// out, the readers' defaults apply and a missing id fails its row; the sessions and their
// participants are read with their defaults kept, as their readers ask.
[[nodiscard]] FailureOr<Json> replyJson(const google::protobuf::Message &reply,
                                        DefaultFields defaults = DefaultFields::leftOut);

} // namespace kelvara::protocol
