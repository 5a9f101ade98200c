// The call wrapper over real calls: every status the backend can answer, the
// worded refusals, and what UNAUTHENTICATED does for each kind of session.
#include "protocol_fixture.h"

#include "protocol/backend/grpc/grpc_status_failure.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::CallError;
using protocol::rpc::RoomService::GetRoom;
using Kind = protocol::SessionAuthority::SessionKind;

const std::string kGetRoom = GetRoom::path;

class ServerErrorMapperTest : public ProtocolFixture {
protected:
    protocol::CallResult<protocol::wire::GetRoomResponse> getRoom()
    {
        protocol::wire::GetRoomRequest request;
        request.set_roomid(backend::seed::freeRoom);
        return run(calls().call<GetRoom>(request));
    }

    void answer(grpc::StatusCode code, std::string message, int times = -1,
                std::string details = {})
    {
        backend::Fault fault;
        fault.code = code;
        fault.message = std::move(message);
        fault.details = std::move(details);
        fault.times = times;
        faults().set(kGetRoom, fault);
    }
};

TEST_F(ServerErrorMapperTest, EveryStatusBecomesItsFailure)
{
    struct Row {
        grpc::StatusCode code;
        Failure expected;
    };
    using C = grpc::StatusCode;
    const Row rows[] = {
        {C::CANCELLED, CancelledFailure{}},
        {C::UNKNOWN, UnknownFailure{}},
        {C::INVALID_ARGUMENT, InvalidArgumentFailure{}},
        {C::DEADLINE_EXCEEDED, DeadlineExceededFailure{}},
        {C::NOT_FOUND, NotFoundFailure{}},
        {C::ALREADY_EXISTS, AlreadyExistsFailure{}},
        {C::PERMISSION_DENIED, PermissionDeniedFailure{}},
        {C::RESOURCE_EXHAUSTED, ResourceExhaustedFailure{}},
        {C::FAILED_PRECONDITION, FailedPreconditionFailure{}},
        {C::ABORTED, AbortedFailure{}},
        {C::OUT_OF_RANGE, OutOfRangeFailure{}},
        {C::UNIMPLEMENTED, UnimplementedFailure{}},
        {C::INTERNAL, InternalFailure{}},
        {C::UNAVAILABLE, UnavailableFailure{}},
        {C::DATA_LOSS, DataLossFailure{}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.code));
        answer(row.code, ""); // no server text
        const auto result = getRoom();
        ASSERT_FALSE(result.has_value());
        ASSERT_TRUE(result.error().isFailure()) << result.error().text.toStdString();
        EXPECT_EQ(result.error().failure, row.expected);
    }
    EXPECT_EQ(protocol::mapGrpcStatusToFailure(C::OK), Failure(UnknownFailure{}));
    EXPECT_EQ(protocol::mapGrpcStatusToFailure(C::UNAUTHENTICATED),
              Failure(UnauthenticatedFailure{}));
    // Codes a newer server may send, and the one no status carries.
    EXPECT_EQ(protocol::mapGrpcStatusToFailure(C(17)), Failure(UnknownFailure{}));
    EXPECT_EQ(protocol::mapGrpcStatusToFailure(C::DO_NOT_USE), Failure(UnknownFailure{}));
}

TEST_F(ServerErrorMapperTest, WordedRefusalsBecomeTheirOwnFailures)
{
    struct Row {
        grpc::StatusCode code;
        std::string message;
        Failure expected;
    };
    using C = grpc::StatusCode;
    const Row rows[] = {
        {C::PERMISSION_DENIED, "user banned", UserBannedFailure{}},
        {C::PERMISSION_DENIED, "rpc error: user not zq authorized", AuthorizedUsersOnlyFailure{}},
        {C::PERMISSION_DENIED, "you`ve already accepted another invite",
         AnotherInviteAcceptedFailure{}},
        {C::PERMISSION_DENIED, "invite not found", InviteNotFoundFailure{}},
        {C::PERMISSION_DENIED, "permission denied to create room with such privacy",
         RoomPrivacyDeniedFailure{}},
        {C::PERMISSION_DENIED, "invite settled by another user", InviteAlreadyUsedFailure{}},
        {C::PERMISSION_DENIED, "invite not found; user banned", UserBannedFailure{}}, // table order
        {C::PERMISSION_DENIED, "you've already accepted another invite", PermissionDeniedFailure{}},
        {C::PERMISSION_DENIED, "something else", PermissionDeniedFailure{}},
        {C::UNKNOWN, "room is temporary", NonPermanentRoomFailure{}},
        {C::UNKNOWN, "something else", UnknownFailure{}},
        {C::NOT_FOUND, "user banned", NotFoundFailure{}}, // texts count only for their status
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.message);
        answer(row.code, row.message);
        const auto result = getRoom();
        ASSERT_FALSE(result.has_value());
        ASSERT_TRUE(result.error().isFailure());
        EXPECT_EQ(result.error().failure, row.expected);
    }
}

TEST_F(ServerErrorMapperTest, AbortedWithTextAndDetailedUnknownPassOnUntouched)
{
    answer(grpc::StatusCode::ABORTED, "try again later");
    auto aborted = getRoom();
    ASSERT_FALSE(aborted.has_value());
    EXPECT_EQ(aborted.error().kind, CallError::Kind::PassedOn);
    EXPECT_EQ(aborted.error().grpcCode, 10);
    EXPECT_TRUE(aborted.error().text.contains(u"try again later"_s));

    answer(grpc::StatusCode::UNKNOWN, "room is temporary", -1, "\x08\x02");
    auto detailed = getRoom();
    ASSERT_FALSE(detailed.has_value());
    EXPECT_EQ(detailed.error().kind, CallError::Kind::PassedOn);
}

TEST_F(ServerErrorMapperTest, MarketplaceSessionRefreshesOnceAndRepeats)
{
    // The backend stops knowing Alice's token; the refresh hands out a new one.
    {
        std::lock_guard lock(state().mutex);
        state().users[backend::seed::aliceId].accessToken = "alice-renewed";
    }
    session().onRefresh = [this] {
        clients().authInterceptor().setAuthHeaders(
            u"alice-renewed"_s, QString::fromLatin1(backend::seed::aliceValidationKey));
        return protocol::SessionAuthority::RefreshOutcome{true, {}};
    };
    const auto result = getRoom();
    ASSERT_TRUE(result.has_value()) << result.error().text.toStdString();
    EXPECT_EQ(result->roomid(), backend::seed::freeRoom);
    EXPECT_EQ(session().refreshes, 1);
    EXPECT_EQ(faults().count(kGetRoom), 2);
    EXPECT_EQ(faults().last(kGetRoom)->metadata.find("authorization")->second,
              "Bearer alice-renewed");
}

TEST_F(ServerErrorMapperTest, ASecondUnauthenticatedAfterTheRefreshIsPassedOnNotLooped)
{
    answer(grpc::StatusCode::UNAUTHENTICATED, "token expired");
    const auto result = getRoom();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, CallError::Kind::PassedOn);
    EXPECT_EQ(result.error().grpcCode, 16);
    EXPECT_EQ(session().refreshes, 1);
    EXPECT_EQ(faults().count(kGetRoom), 2);
    EXPECT_TRUE(session().signOuts.isEmpty());
}

TEST_F(ServerErrorMapperTest, AFailedRefreshReachesTheCallerWithoutARepeat)
{
    answer(grpc::StatusCode::UNAUTHENTICATED, "token expired");
    session().onRefresh = [] {
        return protocol::SessionAuthority::RefreshOutcome{false, u"TokenRefreshFailedException"_s};
    };
    const auto result = getRoom();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, CallError::Kind::PassedOn);
    EXPECT_EQ(result.error().text, u"TokenRefreshFailedException"_s);
    EXPECT_EQ(faults().count(kGetRoom), 1);
}

TEST_F(ServerErrorMapperTest, GuestsAndGoneAccountsAreSignedOut)
{
    struct Row {
        Kind kind;
        std::string message;
        bool accountGone;
    };
    const Row rows[] = {
        {Kind::Guest, "token expired", false},
        {Kind::SignedOut, "authorization required", false},
        {Kind::Marketplace, "user doesn't exist", true},
        {Kind::Guest, "user doesn't exist", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.message);
        session().kind = row.kind;
        session().signOuts.clear();
        session().refreshes = 0;
        answer(grpc::StatusCode::UNAUTHENTICATED, row.message);
        const auto result = getRoom();
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, CallError::Kind::SessionEnded);
        EXPECT_EQ(session().signOuts, QList<bool>{row.accountGone});
        EXPECT_EQ(session().refreshes, 0);
    }
}

TEST_F(ServerErrorMapperTest, ADeletedAccountIsToldApartByTheRealServerText)
{
    {
        std::lock_guard lock(state().mutex);
        state().users[backend::seed::aliceId].exists = false;
    }
    const auto result = getRoom();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, CallError::Kind::SessionEnded);
    EXPECT_EQ(session().signOuts, QList<bool>{true});
    EXPECT_FALSE(clients().authInterceptor().metadata().has_value());
}

} // namespace
} // namespace kelvara::testing
