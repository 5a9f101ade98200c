#pragma once

#include "models/support/support_socket_message.h"

#include <QByteArrayView>

#include <optional>

namespace kelvara::models {

// The frames that come most (a new message, a sent message's echo, a history page) read in
// one pass over the text, straight into the models, as the full decoder reads them. Any other
// frame, and anything this pass does not read (a reply quoted in a message, a file's size, a
// repeated key, a malformed text), is left to the full decoder: nullopt, never a guess.
[[nodiscard]] std::optional<SupportSocketMessageModel>
readSupportFrameInOnePass(QByteArrayView frame);

} // namespace kelvara::models
