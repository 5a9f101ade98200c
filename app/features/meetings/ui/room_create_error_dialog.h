#pragma once

#include "base/failures/failure.h"

#include <functional>

class QWidget;

namespace kelvara::meetings {

// Why the meeting was not created, over context's window: with "Retry" running retry, except
// when the privacy settings were refused (asking again cannot change what they allow).
void showRoomCreateErrorDialog(QWidget *context, const Failure &failure,
                               std::function<void()> retry);

} // namespace kelvara::meetings
