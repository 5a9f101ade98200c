// All 61 methods through their stub and the call wrapper, against the local backend.
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol_fixture.h"

namespace kelvara::testing {
namespace {

class MethodTableTest : public ProtocolFixture {
protected:
    // Calls M with an empty request; fine when the backend answered at all (a
    // reply or an application refusal), not when the method is unknown to it.
    template <class M> void callOnce()
    {
        SCOPED_TRACE(M::path);
        auto reply = run(clients().call<M>(typename M::Request()));
        EXPECT_NE(reply.status.error_code(), grpc::StatusCode::UNIMPLEMENTED)
            << reply.status.error_message();
        EXPECT_NE(reply.status.error_code(), grpc::StatusCode::UNAVAILABLE)
            << reply.status.error_message();
        EXPECT_EQ(faults().count(M::path), 1);
        // And through the wrapper: a reply, or a failure value / passed-on error.
        auto mapped = run(calls().call<M>(typename M::Request()));
        if (!mapped) {
            EXPECT_NE(mapped.error().failure, Failure(UnimplementedFailure{}));
        }
    }
};

TEST_F(MethodTableTest, EveryMethodReachesItsServiceOverTls)
{
    int methods = 0;
#define KELVARA_CALL_ROW(Service, Method, Request, Response)                                       \
    callOnce<protocol::rpc::Service::Method>();                                                    \
    ++methods;
    KELVARA_RPC_TABLE(KELVARA_CALL_ROW)
#undef KELVARA_CALL_ROW
    EXPECT_EQ(methods, 61);
}

TEST_F(MethodTableTest, EmptyResponsesCompleteAndCarryNothing)
{
    protocol::wire::RaiseHandRequest request;
    request.set_roomid(backend::seed::freeRoom);
    request.set_raise(true);
    auto reply = run(clients().call<protocol::rpc::RoomManagerService::RaiseHand>(request));
    ASSERT_TRUE(reply.status.ok()) << reply.status.error_message();
    EXPECT_EQ(reply.response.ByteSizeLong(), 0u);
}

TEST_F(MethodTableTest, ACallBeforeTheClientsExistFailsWithoutNetworkWork)
{
    protocol::GrpcChannelClients unset;
    auto reply = run(unset.call<protocol::rpc::RoomService::GetRoom>({}));
    EXPECT_EQ(reply.status.error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(faults().count(protocol::rpc::RoomService::GetRoom::path), 0);
}

} // namespace
} // namespace kelvara::testing
