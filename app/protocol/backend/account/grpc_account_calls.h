/*
 * Declares the gRPC implementation of AccountCalls, which keeps no state besides a reference to
 * the call wrapper.
 */
#pragma once

#include "protocol/account/account_calls.h"

namespace kelvara::protocol {

// A forward declaration is enough for a reference member; sources that make calls through it
// include the full header.
class ServerErrorMapper;

class GrpcAccountCalls final : public AccountCalls {
public:
    explicit GrpcAccountCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<models::GuestCredentials>> guestRegister(QString displayName) override;
    QCoro::Task<CallResult<models::UserInfoModel>> login(QString name, QString email) override;
    QCoro::Task<CallResult<models::UserInfoModel>> getUserInfoIfExists() override;
    QCoro::Task<CallResult<models::UserInfoModel>> getUserInfo() override;
    // The user as the server saved it.
    QCoro::Task<CallResult<models::UserInfoModel>>
    updateUserInfo(models::EditProfileParams params) override;
    QCoro::Task<CallResult<Unit>> deleteUser() override;

private:
    // Not owned: the wrapper must outlive this object and any call still suspended in it.
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
