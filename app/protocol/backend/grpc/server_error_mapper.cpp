/*
 * Runs one gRPC call and reports its outcome as nothing on success or as a CallError. run invokes
 * the call, lets mapStatus translate a failure, and deals itself with the UNAUTHENTICATED replies,
 * where the session is either signed out or refreshed for one more try. gRPC errors that are
 * passed on as text get their wording from grpcErrorText, and the numeric code travels beside it.
 */
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/grpc/grpc_status_failure.h"

#include "protocol/backend/grpc/grpc_stubs.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

QString grpcErrorText(const grpc::Status &status)
{
    // The server's message is filled in last, so a %1 or %2 inside it is not taken for a
    // placeholder. ABORTED with the text busy gives "gRPC Error (code: 10, codeName: ABORTED,
    // message: busy)".
    return u"gRPC Error (code: %1, codeName: %2, message: %3)"_s.arg(int(status.error_code()))
        .arg(QString::fromLatin1([&] {
            switch (status.error_code()) {
            case grpc::StatusCode::CANCELLED:
                return "CANCELLED";
            case grpc::StatusCode::UNKNOWN:
                return "UNKNOWN";
            case grpc::StatusCode::INVALID_ARGUMENT:
                return "INVALID_ARGUMENT";
            case grpc::StatusCode::DEADLINE_EXCEEDED:
                return "DEADLINE_EXCEEDED";
            case grpc::StatusCode::NOT_FOUND:
                return "NOT_FOUND";
            case grpc::StatusCode::ALREADY_EXISTS:
                return "ALREADY_EXISTS";
            case grpc::StatusCode::PERMISSION_DENIED:
                return "PERMISSION_DENIED";
            case grpc::StatusCode::RESOURCE_EXHAUSTED:
                return "RESOURCE_EXHAUSTED";
            case grpc::StatusCode::FAILED_PRECONDITION:
                return "FAILED_PRECONDITION";
            case grpc::StatusCode::ABORTED:
                return "ABORTED";
            case grpc::StatusCode::OUT_OF_RANGE:
                return "OUT_OF_RANGE";
            case grpc::StatusCode::UNIMPLEMENTED:
                return "UNIMPLEMENTED";
            case grpc::StatusCode::INTERNAL:
                return "INTERNAL";
            case grpc::StatusCode::UNAVAILABLE:
                return "UNAVAILABLE";
            case grpc::StatusCode::DATA_LOSS:
                return "DATA_LOSS";
            case grpc::StatusCode::UNAUTHENTICATED:
                return "UNAUTHENTICATED";
            default:
                return "OK";
            }
        }()))
        .arg(QString::fromStdString(status.error_message()));
}

// method, request and response are references that the second invoke uses again after several
// suspensions, so the caller keeps them alive until the task ends.
QCoro::Task<std::optional<CallError>>
GrpcServerErrorMapper::run(const RpcDescriptor &method, const google::protobuf::Message &request,
                           google::protobuf::Message &response)
{
    const grpc::Status status = co_await m_clients.invoke(method, request, response);
    if (status.ok())
        co_return std::nullopt;
    // An empty result means UNAUTHENTICATED, the one code mapStatus leaves open. Other failures
    // end here and do not touch the session.
    if (auto error = mapStatus(status))
        co_return error;

    const QString message = QString::fromStdString(status.error_message());
    if (saysUserDoesNotExist(message)) {
        co_await m_session.signOut(true);
        co_return CallError::sessionEnded();
    }
    // Only a Marketplace session goes on to the refresh; for other kinds the call is not repeated.
    if (m_session.sessionKind() != SessionAuthority::SessionKind::Marketplace) {
        co_await m_session.signOut(false);
        co_return CallError::sessionEnded();
    }
    const auto refresh = co_await m_session.refreshTokens();
    // A failed refresh replaces the call's own error, and the session is not signed out here.
    if (!refresh.refreshed)
        co_return CallError::passedOn(refresh.error);
    // There is one repeat at most: a second UNAUTHENTICATED is passed on without another refresh,
    // so this cannot loop.
    const grpc::Status repeated = co_await m_clients.invoke(method, request, response);
    if (repeated.ok())
        co_return std::nullopt;
    co_return CallError::passedOn(grpcErrorText(repeated), int(repeated.error_code()));
}

// Expects a status that is not OK; run returns before this call on success.
std::optional<CallError> GrpcServerErrorMapper::mapStatus(const grpc::Status &status)
{
    using Code = grpc::StatusCode;
    const Code code = status.error_code();
    const int number = int(code);
    const QString message = QString::fromStdString(status.error_message());
    // An UNKNOWN reply with details and an ABORTED one with a text carry more
    // than a failure can hold: they go on as they are.
    if (code == Code::UNKNOWN && !status.error_details().empty())
        return CallError::passedOn(grpcErrorText(status), number);
    if (code == Code::ABORTED && !message.isEmpty())
        return CallError::passedOn(grpcErrorText(status), number);
    if (code == Code::UNAUTHENTICATED)
        return std::nullopt;
    // The server's text wins over the code, which decides alone when the text yields no failure.
    // UNKNOWN gets this far only without details, ABORTED only without a message.
    if (auto refusal = failureOfServerText(code, message))
        return CallError::mapped(*refusal, number);
    return CallError::mapped(mapGrpcStatusToFailure(code), number);
}

} // namespace kelvara::protocol
