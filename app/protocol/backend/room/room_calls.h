#pragma once

#include "protocol/backend/stubs/rpc_methods.h"

// Small helpers of the room repository's files.
namespace kelvara::protocol::room_calls {

// A call whose response (google.protobuf.Empty or unused) is dropped.
template <class M>
QCoro::Task<CallResult<Unit>> withoutValue(ServerErrorMapper &calls, typename M::Request request)
{
    auto result = co_await calls.call<M>(std::move(request));
    if (!result)
        co_return std::unexpected(result.error());
    co_return Unit{};
}

// A request whose only field is roomId.
template <class Request> Request forRoom(const QString &roomId)
{
    Request request;
    request.set_roomid(roomId.toStdString());
    return request;
}

// A request of roomId and participantId.
template <class Request> Request forParticipant(const QString &roomId, const QString &participantId)
{
    Request request = forRoom<Request>(roomId);
    request.set_participantid(participantId.toStdString());
    return request;
}

} // namespace kelvara::protocol::room_calls
