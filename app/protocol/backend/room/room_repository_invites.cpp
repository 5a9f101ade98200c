/*
 * Creates and deletes a room's invites through RoomService. Both operations fill the wire request
 * field by field, await the call, and pass the outcome to OutcomeRecorder with a plan from
 * invites(). Creation first turns the reply into a list of codes; deletion drops its reply.
 */
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/room/repository_outcome.h"
#include "protocol/backend/room/room_calls.h"

#include "base/values/value_text.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A mapped failure is replaced by kind, the operation's own; any other error comes back as
// UnexpectedFailure.
OperationLog invites(LogEventType eventType, QString success, QString failurePrefix,
                     const Failure &kind)
{
    return {.eventType = eventType,
            .success = std::move(success),
            .failurePrefix = std::move(failurePrefix),
            .exceptionPrefix = u"Exception occurred: "_s,
            .onFailure = FailureChoice::as(kind),
            .onException = FailureChoice::unexpected()};
}

} // namespace

QCoro::Task<FailureOr<QStringList>>
GrpcRoomRepository::createInvites(models::CreateInvitesParams params)
{
    wire::CreateInvitesRequest request;
    request.set_roomid(utf8(params.roomId));
    // The wire field is unsigned: a count of -1 cast directly would wrap to 4294967295, so
    // negatives are sent as 0.
    request.set_invitescount(uint32_t(std::max(0, params.invitesCount)));
    const qint64 millis = params.expireAt.toMSecsSinceEpoch();
    // The timestamp splits into whole seconds and the rest in nanoseconds: 1700000000250 ms gives
    // 1700000000 s and 250000000 ns.
    request.mutable_expireat()->set_seconds(millis / 1000);
    request.mutable_expireat()->set_nanos(int32_t((millis % 1000) * 1'000'000));
    auto calling = m_calls.call<rpc::RoomService::CreateInvites>(request);
    auto result = co_await std::move(calling);
    // Mapped before settling, because settle returns the value type it is given and the caller
    // expects QStringList. Codes keep the reply's order.
    CallResult<QStringList> codes = mapValue(result, [](const wire::CreateInvitesResponse &r) {
        QStringList read;
        for (const auto &code : r.invites())
            read.append(QString::fromStdString(code));
        return read;
    });
    co_return OutcomeRecorder(m_log).settle(
        std::move(codes), invites(LogEventType::createInvites,
                                  u"Invites created successfully: roomId: "_s + params.roomId +
                                      u", invitesCount: "_s + QString::number(params.invitesCount) +
                                      u", expireAt: "_s + toText(params.expireAt),
                                  u"Failed to create invites: "_s, CreateUniqueLinksFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::deleteInvites(models::DeleteInvitesParams params)
{
    wire::DeleteInvitesRequest request;
    request.set_roomid(utf8(params.roomId));
    // The flag and the ids are both sent as given; nothing here drops the ids when deleteAll is
    // set.
    request.set_deleteall(params.deleteAll);
    for (const QString &id : params.invitesIds)
        request.add_invitesids(utf8(id));
    auto calling = room_calls::withoutValue<rpc::RoomService::DeleteInvites>(m_calls, request);
    auto result = co_await std::move(calling);
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        invites(LogEventType::deleteInvites,
                u"Invites deleted successfully: roomId: "_s + params.roomId + u", deleteAll: "_s +
                    (params.deleteAll ? u"true"_s : u"false"_s) + u", invitesIds: "_s +
                    params.invitesIds.join(u", "_s),
                u"Failed to delete invites: "_s, DeleteUniqueLinksFailure{}));
}

} // namespace kelvara::protocol
