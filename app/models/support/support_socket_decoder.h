#pragma once

#include "base/failures/failure.h"
#include "models/support/support_socket_message.h"

#include <QByteArrayView>

namespace kelvara::models {

// Reads one text frame of the support-chat socket, {"type", "payload"}. Messages are
// prepared the way the server sends them (an id missing beside a remote id, a missing size,
// a replied message without an author) before the chat kit reads them; a history page comes
// newest first. A frame that is no JSON object, has an unknown type or lacks a key its kind
// needs is a JsonFormatFailure.
[[nodiscard]] FailureOr<SupportSocketMessageModel> decodeSupportSocketMessage(QByteArrayView frame);

} // namespace kelvara::models
