/*
 * Turns two events of the meeting screen into info records, the traffic-saving one with its new
 * state spelled out.
 */
#include "features/meeting_screen/domain/room_screen_log.h"

#include "protocol/event_log/event_log_sink.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

void logSaveTrafficToggled(protocol::EventLogSink *log, bool saveTraffic)
{
    // The message is built only when there is a sink to take it.
    if (log)
        log->logEvent(protocol::LogEventType::saveTrafficToggled, protocol::LogType::info,
                      u"Save traffic toggled to "_s + (saveTraffic ? u"true"_s : u"false"_s));
}

void logAutoExit(protocol::EventLogSink *log)
{
    if (log)
        log->logEvent(protocol::LogEventType::autoExitRoom, protocol::LogType::info, {});
}

} // namespace kelvara::room
