/*
 * Converts amplitude reports to whole-number meter levels and emits them until the monitor is
 * closed.
 */
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"

#include <cmath>

namespace kelvara::room {

void MicrophoneLevelMonitor::report(double amplitudeDb)
{
    if (!m_closed)
        Q_EMIT levelChanged(levelOf(amplitudeDb));
}

int MicrophoneLevelMonitor::levelOf(double amplitudeDb)
{
    // Infinities and NaN are caught here because std::lround has no meaningful result for them.
    if (!std::isfinite(amplitudeDb))
        return 0;
    return static_cast<int>(std::lround((amplitudeDb + 60.0) / 150.0 * 100.0));
}

} // namespace kelvara::room
