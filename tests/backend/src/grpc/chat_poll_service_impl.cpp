#include "chat_poll_service_impl.h"

#include "realtime/realtime_tokens.h"
#include "room_rules.h"

namespace kelvara::backend {

using grpc::Status;

Status ChatServiceImpl::onGetChatInfo(Caller &caller, const v1::GetChatInfoRequest &request,
                                      v1::GetChatInfoResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.externalid(), room); !status.ok())
        return status;
    BackendState &state = m_gate.state();
    BackendChat &chat = state.chatOfRoom(request.externalid());
    chat.displayNames[caller.user->id] =
        request.displayname().empty() ? caller.user->displayName : request.displayname();
    response.set_chattoken(signRealtimeToken(state.realtimeTokens.secret, caller.user->id,
                                             "chat:" + std::to_string(chat.id),
                                             state.realtimeTokens.lifetime));
    response.set_chatid(chat.id);
    response.set_isviewer(request.isviewer());
    return Status::OK;
}

Status ChatServiceImpl::onGetConnectionToken(Caller &caller, const v1::GetConnectionTokenRequest &,
                                             v1::GetConnectionTokenResponse &response)
{
    const BackendState &state = m_gate.state();
    response.set_connectiontoken(signRealtimeToken(state.realtimeTokens.secret, caller.user->id, {},
                                                   state.realtimeTokens.lifetime));
    return Status::OK;
}

Status PollServiceImpl::onGetPolls(Caller &, const v1::GetPollsRequest &request,
                                   v1::GetPollsResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.externalid(), room); !status.ok())
        return status;
    for (const auto &id : room->pollIds)
        response.add_pollids(id);
    return Status::OK;
}

Status PollServiceImpl::onGetPoll(Caller &, const v1::GetPollRequest &request,
                                  v1::GetPollResponse &response)
{
    auto found = m_gate.state().polls.find(request.pollid());
    if (found == m_gate.state().polls.end())
        return notFound("poll");
    response = found->second;
    return Status::OK;
}

Status PollServiceImpl::onGetSubscriptionToken(Caller &caller,
                                               const v1::GetSubscriptionTokenRequest &request,
                                               v1::GetPollSubscriptionTokenResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.externalid(), room); !status.ok())
        return status;
    BackendState &state = m_gate.state();
    response.set_subscriptiontoken(signRealtimeToken(state.realtimeTokens.secret, caller.user->id,
                                                     "poll:" + request.externalid(),
                                                     state.realtimeTokens.lifetime));
    if (room->activePollId) {
        const auto &poll = state.polls[*room->activePollId];
        auto *active = response.mutable_poll();
        active->set_id(poll.id());
        active->set_ownerid(poll.ownerid());
        active->set_isactive(true);
        if (const auto run = state.pollRuns.find(poll.id()); run != state.pollRuns.end()) {
            auto *settings = active->mutable_settings();
            settings->set_allowchangeanswer(run->second.settings.allowchangeanswer());
            settings->set_timer(run->second.settings.timer());
            for (const int permission : run->second.settings.audience())
                settings->add_audience(v1::RoomPermission(permission));
            settings->set_anonymous(run->second.settings.anonymous());
        }
        for (const auto &question : poll.questions())
            *active->add_questions() = question.config();
    }
    return Status::OK;
}

Status PollServiceImpl::onGetConnectionToken(Caller &caller, const google::protobuf::Empty &,
                                             v1::GetPollConnectionTokenResponse &response)
{
    const BackendState &state = m_gate.state();
    response.set_connectiontoken(signRealtimeToken(state.realtimeTokens.secret, caller.user->id, {},
                                                   state.realtimeTokens.lifetime));
    return Status::OK;
}

} // namespace kelvara::backend
