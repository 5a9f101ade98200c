#pragma once

#include "models/profile/edit_profile_params.h"
#include "protocol/backend/grpc/wire.h"

namespace kelvara::protocol {

// The entered name goes into both name fields; phone and status text are never sent.
wire::UpdateUserInfoRequest updateRequestOf(const models::EditProfileParams &params);

} // namespace kelvara::protocol
