/*
 * Declares the auth service's gRPC methods, each with its request, its response and the access it
 * requires. Calls are meant to reach the matching on... handlers, which work on the state behind
 * the gate.
 */
#pragma once

#include "call_gate.h"

#include "kelvara/v1/auth_service.grpc.pb.h"

namespace kelvara::backend {

class AuthServiceImpl final : public v1::AuthService::CallbackService {
public:
    explicit AuthServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    using Empty = google::protobuf::Empty;
// Supplies the service name, so each line below states only what differs. It is undefined after
// the list to keep it from files that include this header.
#define KELVARA_AUTH(Method, Request, Response, access)                                            \
    KELVARA_BACKEND_METHOD(AuthService, Method, Request, Response, access)
    KELVARA_AUTH(GetBackgrounds, v1::GetBackgroundsRequest, v1::GetBackgroundsResponse,
                 Access::SignedIn);
    KELVARA_AUTH(DeleteBackground, v1::DeleteBackgroundRequest, Empty, Access::SignedIn);
    KELVARA_AUTH(UpdateSelectedBackground, v1::UpdateSelectedBackgroundRequest, Empty,
                 Access::SignedIn);
    KELVARA_AUTH(UpdateUserInfo, v1::UpdateUserInfoRequest, v1::GetUserInfoResponse,
                 Access::SignedIn);
    KELVARA_AUTH(GetUserInfo, Empty, v1::GetUserInfoResponse, Access::SignedIn);
    KELVARA_AUTH(DeleteUser, Empty, Empty, Access::SignedIn);
    // The one method open to callers without a token, and its handler does not read the caller.
    // The handlers that use caller.user are listed with Access::SignedIn.
    KELVARA_AUTH(GuestRegister, v1::GuestRegisterRequest, v1::GuestRegisterResponse, Access::Open);
    KELVARA_AUTH(Login, v1::LoginRequest, v1::GetUserInfoResponse, Access::SignedIn);
    KELVARA_AUTH(GetUserInfoIfExists, Empty, v1::GetUserInfoResponse, Access::SignedIn);
#undef KELVARA_AUTH

    CallGate m_gate;
};

} // namespace kelvara::backend
