#pragma once

#include "features/profile/domain/edit_profile_params.h"
#include "models/profile/user_info_model.h"
#include "protocol/grpc/call_error.h"
#include "protocol/grpc/server_error_mapper.h"

#include <QDateTime>

namespace kelvara::profile {

// The profile calls of AuthService, each through the call wrapper.
class ProfileRemoteSource {
public:
    explicit ProfileRemoteSource(protocol::ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<protocol::CallResult<models::UserInfoModel>> getUserInfo();
    // The user as the server saved it.
    QCoro::Task<protocol::CallResult<models::UserInfoModel>>
    updateUserInfo(EditProfileParams params);
    QCoro::Task<protocol::CallResult<Unit>> deleteUser();

private:
    protocol::ServerErrorMapper &m_calls;
};

} // namespace kelvara::profile
