#pragma once

namespace kelvara::protocol {
class EventLogSink;
}

namespace kelvara::room {

// The meeting screen's event-log records, written here so that its views stay off protocol.
// Nothing is written without a sink.
void logSaveTrafficToggled(protocol::EventLogSink *log, bool saveTraffic);
void logAutoExit(protocol::EventLogSink *log);

} // namespace kelvara::room
