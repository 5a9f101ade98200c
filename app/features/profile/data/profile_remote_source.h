#pragma once

#include "models/profile/edit_profile_params.h"
#include "models/profile/user_info_model.h"
#include "protocol/account/account_calls.h"

namespace kelvara::profile {

// The profile calls of AuthService.
class ProfileRemoteSource {
public:
    explicit ProfileRemoteSource(protocol::AccountCalls &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<protocol::CallResult<models::UserInfoModel>> getUserInfo()
    {
        return m_calls.getUserInfo();
    }
    // The user as the server saved it.
    QCoro::Task<protocol::CallResult<models::UserInfoModel>>
    updateUserInfo(models::EditProfileParams params)
    {
        return m_calls.updateUserInfo(std::move(params));
    }
    QCoro::Task<protocol::CallResult<Unit>> deleteUser() { return m_calls.deleteUser(); }

private:
    protocol::AccountCalls &m_calls;
};

} // namespace kelvara::profile
