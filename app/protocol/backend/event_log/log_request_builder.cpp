/*
 * Turns a stored log record into the protobuf request that carries it, setting the optional parts
 * only when the record has them.
 */
#include "protocol/backend/event_log/log_request_builder.h"

namespace kelvara::protocol {

google::protobuf::Timestamp protoTimestampFromDateTime(const QDateTime &time)
{
    // QDateTime keeps milliseconds; the microsecond arithmetic of the wire still holds.
    const qint64 micros = time.toMSecsSinceEpoch() * 1000;
    qint64 seconds = micros / 1'000'000;
    qint64 remainder = micros % 1'000'000;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder, while
    // nanos must not be negative. For -1500 ms, -1 s and -500000 us become -2 s and 500000000 ns.
    if (remainder < 0) {
        remainder += 1'000'000;
        seconds -= 1;
    }
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(seconds);
    stamp.set_nanos(int32_t(remainder * 1000));
    return stamp;
}

wire::LogRequest buildLogRequest(const LogModel &model)
{
    wire::LogRequest request;
    request.set_eventtype(logEventTypeName(model.eventType).toStdString());
    if (model.description)
        request.set_description(model.description->toStdString());
    request.set_type(logTypeName(model.type).toStdString());
    if (model.timestamp)
        *request.mutable_timestamp() = protoTimestampFromDateTime(*model.timestamp);
    if (model.userAgent)
        request.set_useragent("WINDOWS");
    return request;
}

} // namespace kelvara::protocol
