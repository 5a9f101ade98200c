#pragma once

#include "models/auth/auth_cubit_state.h"
#include "models/profile/edit_profile_params.h"
#include "models/profile/user_info_model.h"
#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

// AuthService's account calls in the application's records, each through the call wrapper;
// the callers decide what a failed call means to them. Made by the backend module
// (GrpcAccountCalls).
class AccountCalls {
public:
    virtual ~AccountCalls() = default;

    virtual QCoro::Task<CallResult<models::GuestCredentials>>
    guestRegister(QString displayName) = 0;
    virtual QCoro::Task<CallResult<models::UserInfoModel>> login(QString name, QString email) = 0;
    virtual QCoro::Task<CallResult<models::UserInfoModel>> getUserInfoIfExists() = 0;
    virtual QCoro::Task<CallResult<models::UserInfoModel>> getUserInfo() = 0;
    // The user as the server saved it.
    virtual QCoro::Task<CallResult<models::UserInfoModel>>
    updateUserInfo(models::EditProfileParams params) = 0;
    virtual QCoro::Task<CallResult<Unit>> deleteUser() = 0;
};

} // namespace kelvara::protocol
