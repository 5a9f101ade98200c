#pragma once

#include "kelvara/v1/auth_service.grpc.pb.h"

#include <memory>

namespace kelvara::backend {

// gRPC serves one implementation per service, so a backend that has both the
// sign-in's accounts and the seeded state's backgrounds answers AuthService
// through this: the account methods go to `accounts`, the background methods
// to `backgrounds`.
class CombinedAuthService final : public v1::AuthService::CallbackService {
public:
    using Service = v1::AuthService::CallbackService;

    CombinedAuthService(std::shared_ptr<Service> accounts, std::shared_ptr<Service> backgrounds)
        : m_accounts(std::move(accounts))
        , m_backgrounds(std::move(backgrounds))
    {
    }

private:
    using Context = grpc::CallbackServerContext;
    using Empty = google::protobuf::Empty;
    using Reactor = grpc::ServerUnaryReactor;
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a member, a method and two types
#define KELVARA_TO(target, Method, Request, Response)                                              \
    Reactor *Method(Context *context, const Request *request, Response *response) override         \
    {                                                                                              \
        return target->Method(context, request, response);                                         \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    KELVARA_TO(m_accounts, GuestRegister, v1::GuestRegisterRequest, v1::GuestRegisterResponse)
    KELVARA_TO(m_accounts, Login, v1::LoginRequest, v1::GetUserInfoResponse)
    KELVARA_TO(m_accounts, GetUserInfoIfExists, Empty, v1::GetUserInfoResponse)
    KELVARA_TO(m_accounts, GetUserInfo, Empty, v1::GetUserInfoResponse)
    KELVARA_TO(m_accounts, UpdateUserInfo, v1::UpdateUserInfoRequest, v1::GetUserInfoResponse)
    KELVARA_TO(m_accounts, DeleteUser, Empty, Empty)
    KELVARA_TO(m_backgrounds, GetBackgrounds, v1::GetBackgroundsRequest, v1::GetBackgroundsResponse)
    KELVARA_TO(m_backgrounds, DeleteBackground, v1::DeleteBackgroundRequest, Empty)
    KELVARA_TO(m_backgrounds, UpdateSelectedBackground, v1::UpdateSelectedBackgroundRequest, Empty)
#undef KELVARA_TO

    std::shared_ptr<Service> m_accounts;
    std::shared_ptr<Service> m_backgrounds;
};

} // namespace kelvara::backend
