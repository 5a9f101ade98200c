#pragma once

#include "models/support/support_socket_message.h"

namespace kelvara::models {

// The domain form of a decoded support-chat frame: the same kind and payload.
[[nodiscard]] SupportSocketMessage toSupportSocketEvent(SupportSocketMessageModel model);

// The debug-log line of an errorMessageResponse frame.
[[nodiscard]] QString errorResponseLogText(const support_payload::ErrorMessage &error);

} // namespace kelvara::models
