/*
 * Carries out the account calls over gRPC: each method fills a request, awaits it through the
 * shared m_calls wrapper and converts the reply into an application record. The conversions look
 * only at a successful response, so the methods themselves neither interpret nor log errors.
 * Nothing is cached between calls, and no method relies on another having run first.
 */
#include "protocol/backend/account/grpc_account_calls.h"

#include "protocol/backend/account/user_update_request.h"
#include "protocol/backend/mappers/user_reply_mapper.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::protocol {
namespace {
namespace auth_rpc = rpc::AuthService;

// Login, both lookups and the update answer with the same GetUserInfoResponse, so this one
// conversion serves all four; a change here or in userFromReply reaches each of them.
CallResult<models::UserInfoModel> userOf(const CallResult<wire::GetUserInfoResponse> &reply)
{
    return mapValue(reply, [](const auto &response) { return userFromReply(response); });
}
} // namespace

QCoro::Task<CallResult<models::GuestCredentials>>
GrpcAccountCalls::guestRegister(QString displayName)
{
    auth_rpc::GuestRegister::Request request;
    request.set_displayname(displayName.toStdString());
    const auto reply = co_await m_calls.call<auth_rpc::GuestRegister>(std::move(request));
    // Only the access token is taken from the reply, and it is not stored here: keeping it is up
    // to the caller.
    CallResult<models::GuestCredentials> credentials = mapValue(reply, [](const auto &response) {
        return models::GuestCredentials{QString::fromStdString(response.accesstoken())};
    });
    co_return credentials;
}

QCoro::Task<CallResult<models::UserInfoModel>> GrpcAccountCalls::login(QString name, QString email)
{
    auth_rpc::Login::Request request;
    request.set_displayname(name.toStdString());
    request.set_email(email.toStdString());
    const auto reply = co_await m_calls.call<auth_rpc::Login>(std::move(request));
    CallResult<models::UserInfoModel> user = userOf(reply);
    co_return user;
}

// Uses its own RPC but the same conversion as getUserInfo, so a missing user gets no special mark
// here; the caller sees whatever the reply or the error says.
QCoro::Task<CallResult<models::UserInfoModel>> GrpcAccountCalls::getUserInfoIfExists()
{
    const auto reply = co_await m_calls.call<auth_rpc::GetUserInfoIfExists>(
        auth_rpc::GetUserInfoIfExists::Request{});
    CallResult<models::UserInfoModel> user = userOf(reply);
    co_return user;
}

QCoro::Task<CallResult<models::UserInfoModel>> GrpcAccountCalls::getUserInfo()
{
    const auto reply =
        co_await m_calls.call<auth_rpc::GetUserInfo>(auth_rpc::GetUserInfo::Request{});
    CallResult<models::UserInfoModel> user = userOf(reply);
    co_return user;
}

QCoro::Task<CallResult<models::UserInfoModel>>
GrpcAccountCalls::updateUserInfo(models::EditProfileParams params)
{
    // params is held by value in the coroutine's frame, and the request built from it is complete
    // before the call suspends.
    const auto reply = co_await m_calls.call<auth_rpc::UpdateUserInfo>(updateRequestOf(params));
    CallResult<models::UserInfoModel> user = userOf(reply);
    co_return user;
}

QCoro::Task<CallResult<Unit>> GrpcAccountCalls::deleteUser()
{
    const auto reply = co_await m_calls.call<auth_rpc::DeleteUser>(auth_rpc::DeleteUser::Request{});
    // The response's content is dropped; Unit tells the caller just that the call succeeded.
    CallResult<Unit> done = mapValue(reply, [](const auto &) { return Unit{}; });
    co_return done;
}

} // namespace kelvara::protocol
