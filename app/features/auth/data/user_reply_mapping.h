#pragma once

#include "models/mappers/user_reply_mapper.h"

namespace kelvara::auth {

// The sign-in reads the user with the shared mapping.
using models::userFromReply;

} // namespace kelvara::auth
