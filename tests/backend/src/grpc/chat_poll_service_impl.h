#pragma once

#include "call_gate.h"

#include "kelvara/v1/chat_service.grpc.pb.h"
#include "kelvara/v1/poll_service.grpc.pb.h"

namespace kelvara::backend {

class ChatServiceImpl final : public v1::ChatService::CallbackService {
public:
    explicit ChatServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    KELVARA_BACKEND_METHOD(ChatService, GetChatInfo, v1::GetChatInfoRequest,
                           v1::GetChatInfoResponse, Access::SignedIn);
    KELVARA_BACKEND_METHOD(ChatService, GetConnectionToken, v1::GetConnectionTokenRequest,
                           v1::GetConnectionTokenResponse, Access::SignedIn);

    CallGate m_gate;
};

class PollServiceImpl final : public v1::PollService::CallbackService {
public:
    explicit PollServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    KELVARA_BACKEND_METHOD(PollService, GetPolls, v1::GetPollsRequest, v1::GetPollsResponse,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(PollService, GetPoll, v1::GetPollRequest, v1::GetPollResponse,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(PollService, GetSubscriptionToken, v1::GetSubscriptionTokenRequest,
                           v1::GetPollSubscriptionTokenResponse, Access::SignedIn);
    KELVARA_BACKEND_METHOD(PollService, GetConnectionToken, google::protobuf::Empty,
                           v1::GetPollConnectionTokenResponse, Access::SignedIn);

    CallGate m_gate;
};

} // namespace kelvara::backend
