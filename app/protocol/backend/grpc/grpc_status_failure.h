#pragma once

#include "base/failures/failure.h"

#include <QString>

#include <grpcpp/support/status_code_enum.h>

#include <optional>

namespace kelvara::protocol {

// The failure of a gRPC status code: CANCELLED and INVALID_ARGUMENT to UNAUTHENTICATED their
// own kinds; OK, UNKNOWN and any other code UnknownFailure.
[[nodiscard]] Failure mapGrpcStatusToFailure(grpc::StatusCode code);

// The refusal the server states in words, tested in the catalogue's order: the
// first text the message contains decides (PERMISSION_DENIED and UNKNOWN only).
[[nodiscard]] std::optional<Failure> failureOfServerText(grpc::StatusCode code,
                                                         const QString &message);

// The UNAUTHENTICATED text that means the account is gone.
[[nodiscard]] bool saysUserDoesNotExist(const QString &message);

} // namespace kelvara::protocol
