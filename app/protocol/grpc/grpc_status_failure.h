#pragma once

#include "base/failures/failure.h"

#include <QString>

#include <optional>

namespace kelvara::protocol {

// The failure of a gRPC status code: 1 and 3-16 their own kinds, 0, 2 and any
// other code UnknownFailure.
[[nodiscard]] Failure mapGrpcStatusToFailure(int code);

// The refusal the server states in words, tested in the catalogue's order: the
// first text the message contains decides (PERMISSION_DENIED and UNKNOWN only).
[[nodiscard]] std::optional<Failure> failureOfServerText(int code, const QString &message);

// The UNAUTHENTICATED text that means the account is gone.
[[nodiscard]] bool saysUserDoesNotExist(const QString &message);

} // namespace kelvara::protocol
