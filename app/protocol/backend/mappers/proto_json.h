#pragma once

#include "base/failures/failure.h"

#include <google/protobuf/message.h>

#include <string>

namespace kelvara::protocol {

// A wire message in its proto3 JSON form, field names as in the schema. Fields holding their
// default value are printed too, so a zero, false or empty field never reads as missing.
FailureOr<std::string> protoToJsonText(const google::protobuf::Message &message);

} // namespace kelvara::protocol
