#pragma once

#include "base/failures/failure.h"

#include <QWidget>

#include <functional>

namespace kelvara::auth {

// Why the phone step could not send a code: the exclamation mark and, for a user without a
// device, the advice with the marketplace link, else the failure's own message.
QWidget *makeSendCodeFailureNotice(const Failure &failure, std::function<void()> openMarketplace,
                                   QWidget *parent = nullptr);

} // namespace kelvara::auth
