#include "features/profile/data/profile_remote_source.h"

#include "features/profile/data/user_update_request.h"
#include "protocol/mappers/user_reply_mapper.h"

namespace kelvara::profile {
namespace rpc = protocol::rpc::AuthService;

QCoro::Task<protocol::CallResult<models::UserInfoModel>> ProfileRemoteSource::getUserInfo()
{
    const auto reply = co_await m_calls.call<rpc::GetUserInfo>(rpc::GetUserInfo::Request{});
    protocol::CallResult<models::UserInfoModel> user = protocol::mapValue(
        reply, [](const auto &response) { return protocol::userFromReply(response); });
    co_return user;
}

QCoro::Task<protocol::CallResult<models::UserInfoModel>>
ProfileRemoteSource::updateUserInfo(EditProfileParams params)
{
    const auto reply = co_await m_calls.call<rpc::UpdateUserInfo>(updateRequestOf(params));
    protocol::CallResult<models::UserInfoModel> user = protocol::mapValue(
        reply, [](const auto &response) { return protocol::userFromReply(response); });
    co_return user;
}

QCoro::Task<protocol::CallResult<Unit>> ProfileRemoteSource::deleteUser()
{
    const auto reply = co_await m_calls.call<rpc::DeleteUser>(rpc::DeleteUser::Request{});
    co_return protocol::mapValue(reply, [](const auto &) { return Unit{}; });
}

} // namespace kelvara::profile
