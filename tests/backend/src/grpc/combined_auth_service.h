#pragma once

#include "call_gate.h"

#include "kelvara/v1/auth_service.grpc.pb.h"

#include <memory>

namespace kelvara::backend {

// gRPC serves one implementation per service, so a backend that has both the
// sign-in's accounts and the seeded state's backgrounds answers AuthService
// through this: the account methods go to `accounts`, the background methods
// to `backgrounds`. The account methods take the fault switches of `gate` first.
class CombinedAuthService final : public v1::AuthService::CallbackService {
public:
    using Service = v1::AuthService::CallbackService;

    CombinedAuthService(std::shared_ptr<Service> accounts, std::shared_ptr<Service> backgrounds,
                        CallGate gate)
        : m_accounts(std::move(accounts))
        , m_backgrounds(std::move(backgrounds))
        , m_gate(std::move(gate))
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
#define KELVARA_GATED(Method, Request, Response)                                                   \
    Reactor *Method(Context *context, const Request *request, Response *response) override         \
    {                                                                                              \
        if (Reactor *faulted =                                                                     \
                m_gate.intercept(context, "/kelvara.v1.AuthService/" #Method, request))            \
            return faulted;                                                                        \
        return m_accounts->Method(context, request, response);                                     \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    KELVARA_GATED(GuestRegister, v1::GuestRegisterRequest, v1::GuestRegisterResponse)
    KELVARA_GATED(Login, v1::LoginRequest, v1::GetUserInfoResponse)
    KELVARA_GATED(GetUserInfoIfExists, Empty, v1::GetUserInfoResponse)
    KELVARA_GATED(GetUserInfo, Empty, v1::GetUserInfoResponse)
    KELVARA_GATED(UpdateUserInfo, v1::UpdateUserInfoRequest, v1::GetUserInfoResponse)
    KELVARA_GATED(DeleteUser, Empty, Empty)
    KELVARA_TO(m_backgrounds, GetBackgrounds, v1::GetBackgroundsRequest, v1::GetBackgroundsResponse)
    KELVARA_TO(m_backgrounds, DeleteBackground, v1::DeleteBackgroundRequest, Empty)
    KELVARA_TO(m_backgrounds, UpdateSelectedBackground, v1::UpdateSelectedBackgroundRequest, Empty)
#undef KELVARA_GATED
#undef KELVARA_TO

    std::shared_ptr<Service> m_accounts;
    std::shared_ptr<Service> m_backgrounds;
    CallGate m_gate;
};

} // namespace kelvara::backend
