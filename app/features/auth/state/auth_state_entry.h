#pragma once

#include "base/values/json_type.h"
#include "models/auth/auth_cubit_state.h"

namespace kelvara::auth {

inline constexpr char kAuthStateKey[] = "AuthCubit";

// The "authState" entry: {"authState": {"runtimeType": case[, "isAccountNotExist"]}}.
Json authStateEntry(const models::AuthCubitState &state);
// The kind of session an entry names (its secrets still to be read), or why it cannot be read.
FailureOr<models::AuthCubitState> authStateKindOf(const Json &entry);

} // namespace kelvara::auth
