#pragma once

#include <QLoggingCategory>

namespace kelvara::room {

// The in-meeting holder's debug log.
Q_DECLARE_LOGGING_CATEGORY(lcMeeting)

} // namespace kelvara::room
