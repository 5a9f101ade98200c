#pragma once

#include "protocol/backend/grpc/wire.h"
#include "protocol/event_log/log_model.h"

namespace kelvara::protocol {

// seconds: the microseconds since the epoch divided by a million, rounded down;
// nanos: the non-negative remainder in nanoseconds.
[[nodiscard]] google::protobuf::Timestamp protoTimestampFromDateTime(const QDateTime &time);

// The LogRequest of a stored record: the record's timestamp must be present.
// userAgent travels as "WINDOWS" whenever the record has one.
[[nodiscard]] wire::LogRequest buildLogRequest(const LogModel &model);

} // namespace kelvara::protocol
