#pragma once

#include <QLoggingCategory>

namespace kelvara::room {

// The pre-join holder's debug log.
Q_DECLARE_LOGGING_CATEGORY(lcRoomPrepare)

} // namespace kelvara::room
