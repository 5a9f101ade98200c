/*
 * Carries out the background calls over gRPC. The listing takes the longer path: the reply becomes
 * JSON text, which is then read into the application's model, so a page can fail after the server
 * has answered. Deleting and selecting send an id and report success alone.
 */
#include "protocol/backend/account/grpc_background_calls.h"

#include "base/values/json_form.h"
#include "protocol/backend/mappers/proto_json.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::protocol {
namespace {
namespace auth_rpc = rpc::AuthService;

// There are three ways to fail: the call's own error is returned unchanged, while a failure to
// write or to read the JSON is wrapped as a passed-on CallError. Callers therefore handle a single
// error type.
CallResult<models::GetBackgroundsResponseModel>
pageOf(const CallResult<wire::GetBackgroundsResponse> &reply)
{
    if (!reply)
        return std::unexpected(reply.error());
    const FailureOr<std::string> text = protoToJsonText(*reply);
    if (!text)
        return std::unexpected(CallError::passedOn(failureText(text.error())));
    // The reader gets a view into text, not a copy, so text has to stay alive and unchanged until
    // this call returns.
    FailureOr<models::GetBackgroundsResponseModel> page =
        readJsonText<models::GetBackgroundsResponseModel>(
            QByteArrayView(text->data(), qsizetype(text->size())));
    if (!page)
        return std::unexpected(CallError::passedOn(failureText(page.error())));
    return std::move(*page);
}
} // namespace

QCoro::Task<CallResult<models::GetBackgroundsResponseModel>>
GrpcBackgroundCalls::getBackgrounds(models::GetBackgroundsRequestModel page)
{
    auth_rpc::GetBackgrounds::Request request;
    // Offset and limit must not be negative: the unsigned cast would turn -1 into
    // 18446744073709551615.
    request.set_offset(quint64(page.offset));
    request.set_limit(quint64(page.limit));
    const auto reply = co_await m_calls.call<auth_rpc::GetBackgrounds>(std::move(request));
    CallResult<models::GetBackgroundsResponseModel> read = pageOf(reply);
    co_return read;
}

QCoro::Task<CallResult<Unit>> GrpcBackgroundCalls::deleteBackground(qint64 backgroundId)
{
    auth_rpc::DeleteBackground::Request request;
    request.set_backgroundid(backgroundId);
    const auto reply = co_await m_calls.call<auth_rpc::DeleteBackground>(std::move(request));
    CallResult<Unit> done = mapValue(reply, [](const auto &) { return Unit{}; });
    co_return done;
}

// Returns no updated record, so a caller that shows the selection has to change its own state once
// this succeeds.
QCoro::Task<CallResult<Unit>> GrpcBackgroundCalls::updateSelectedBackground(qint64 backgroundId)
{
    auth_rpc::UpdateSelectedBackground::Request request;
    request.set_backgroundid(backgroundId);
    const auto reply =
        co_await m_calls.call<auth_rpc::UpdateSelectedBackground>(std::move(request));
    CallResult<Unit> done = mapValue(reply, [](const auto &) { return Unit{}; });
    co_return done;
}

} // namespace kelvara::protocol
