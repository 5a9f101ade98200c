#pragma once

#include "models/auth/auth_cubit_state.h"
#include "models/profile/edit_profile_params.h"
#include "models/profile/user_info_model.h"
#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

class ServerErrorMapper;

// AuthService's account calls in the application's records, each through the call wrapper;
// the callers decide what a failed call means to them.
class AccountCalls final {
public:
    explicit AccountCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<models::GuestCredentials>> guestRegister(QString displayName);
    QCoro::Task<CallResult<models::UserInfoModel>> login(QString name, QString email);
    QCoro::Task<CallResult<models::UserInfoModel>> getUserInfoIfExists();
    QCoro::Task<CallResult<models::UserInfoModel>> getUserInfo();
    // The user as the server saved it.
    QCoro::Task<CallResult<models::UserInfoModel>> updateUserInfo(models::EditProfileParams params);
    QCoro::Task<CallResult<Unit>> deleteUser();

private:
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
