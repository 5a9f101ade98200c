#pragma once

#include "features/profile/domain/edit_profile_params.h"
#include "protocol/grpc/wire.h"

namespace kelvara::profile {

// The entered name goes into both name fields; phone and status text are never sent.
protocol::wire::UpdateUserInfoRequest updateRequestOf(const EditProfileParams &params);

} // namespace kelvara::profile
