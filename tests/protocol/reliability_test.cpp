// Dead links and slow servers: deadlines end every call, nothing retries behind
// the caller's back, and concurrent calls each get their own answer.
#include "protocol/backend/grpc/channel_factory.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol_fixture.h"
#include "support/state_wait.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <optional>

namespace kelvara::testing {
namespace {

using protocol::rpc::RoomService::GetRoom;

protocol::wire::GetRoomRequest roomRequest(const std::string &id)
{
    protocol::wire::GetRoomRequest request;
    request.set_roomid(id);
    return request;
}

class ReliabilityTest : public ProtocolFixture {
protected:
    std::chrono::milliseconds callTimeout() const override
    {
        return std::chrono::milliseconds(300);
    }
};

TEST_F(ReliabilityTest, AHungServerEndsInTheDeadlineFailureAndTheUiKeepsTicking)
{
    backend::Fault hang;
    hang.hang = true;
    faults().set(GetRoom::path, hang);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    auto result = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
    const auto elapsed = clock.elapsed();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().failure, Failure(DeadlineExceededFailure{}));
    EXPECT_EQ(failureMessage(result.error().failure, Language::en),
              QStringLiteral("Request timed out"));
    EXPECT_GE(elapsed, 250);
    EXPECT_LT(elapsed, 3000);
    EXPECT_GE(ticks, 10); // the event loop ran while the call waited
}

// The channel takes replies up to its receive cap of 8 MB (twice gRPC's own default); a larger
// one fails as exhausted, and the next call on the same channel is answered.
class ReceiveCapTest : public ProtocolFixture {};

TEST_F(ReceiveCapTest, AReplyPastTheCapIsExhaustedAndTheChannelGoesOn)
{
    for (const int megabytes : {6, 9}) {
        SCOPED_TRACE(megabytes);
        {
            std::scoped_lock lock(state().mutex);
            state()
                .room(backend::seed::freeRoom)
                ->settings.set_title(std::string(megabytes << 20, 'x'));
        }
        auto reply = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
        if (megabytes < 8) {
            EXPECT_TRUE(reply.has_value());
            continue;
        }
        ASSERT_FALSE(reply.has_value());
        EXPECT_EQ(reply.error().failure, Failure(ResourceExhaustedFailure{}))
            << toText(reply.error().failure).toStdString();
        EXPECT_TRUE(run(calls().call<GetRoom>(roomRequest(backend::seed::authRoom))).has_value());
    }
}

TEST_F(ReliabilityTest, BurstsOfUnavailableAndSlowRepliesAreAnsweredOneByOne)
{
    backend::Fault unavailable;
    unavailable.code = grpc::StatusCode::UNAVAILABLE;
    unavailable.times = 5;
    faults().set(GetRoom::path, unavailable);
    for (int i = 0; i < 5; ++i) {
        auto result = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().failure, Failure(UnavailableFailure{}));
    }
    EXPECT_EQ(faults().count(GetRoom::path), 5); // one server hit per call: no hidden retry
    auto recovered = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
    EXPECT_TRUE(recovered.has_value());

    backend::Fault slow;
    slow.delay = std::chrono::milliseconds(800);
    slow.times = 3;
    faults().set(GetRoom::path, slow);
    for (int i = 0; i < 3; ++i) {
        auto result = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().failure, Failure(DeadlineExceededFailure{}));
    }
}

TEST_F(ReliabilityTest, ConcurrentCallsEachGetTheirOwnAnswer)
{
    const std::vector<std::string> rooms = {
        backend::seed::freeRoom, backend::seed::authRoom,    backend::seed::inviteRoom,
        "missing-room",          backend::seed::waitingRoom, backend::seed::temporaryRoom};
    std::vector<protocol::CallResult<protocol::wire::GetRoomResponse>> results(rooms.size() * 4);
    // No call is answered before all of them are at the server: in flight together, not one
    // after the other (that would end in the deadline).
    backend::Fault together;
    together.gather = int(results.size());
    faults().set(GetRoom::path, together);
    auto all = [&]() -> QCoro::Task<> {
        std::vector<QCoro::Task<protocol::CallResult<protocol::wire::GetRoomResponse>>> tasks;
        for (size_t i = 0; i < results.size(); ++i)
            tasks.push_back(calls().call<GetRoom>(roomRequest(rooms[i % rooms.size()])));
        for (size_t i = 0; i < tasks.size(); ++i)
            results[i] = co_await std::move(tasks[i]);
    };
    QCoro::waitFor(all());
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string &asked = rooms[i % rooms.size()];
        if (asked == "missing-room") {
            ASSERT_FALSE(results[i].has_value());
            EXPECT_EQ(results[i].error().failure, Failure(NotFoundFailure{}));
        } else {
            ASSERT_TRUE(results[i].has_value());
            EXPECT_EQ(results[i]->roomid(), asked);
        }
    }
}

// The server process stops and comes back on the same port: calls in between fail as
// unavailable within their deadline, and the same clients reach the new server.
TEST_F(ReliabilityTest, AStoppedBackendIsUnavailableUntilItIsBackOnItsPort)
{
    ASSERT_TRUE(run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom))).has_value());
    stopBackend();
    for (int i = 0; i < 2; ++i) {
        auto result = run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().failure == Failure(UnavailableFailure{}) ||
                    result.error().failure == Failure(DeadlineExceededFailure{}))
            << toText(result.error().failure).toStdString();
    }
    startAgain();
    ASSERT_FALSE(HasFatalFailure());
    // gRPC backs off between reconnects (a second or two here), so the first calls may still
    // find no connection.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return run(calls().call<GetRoom>(roomRequest(backend::seed::freeRoom))).has_value();
        },
        kStateWaitMs));
    EXPECT_GE(faults().count(GetRoom::path), 1); // the new server took it
}

TEST_F(ReliabilityTest, ClientsGoingAwayCancelTheirCallsInFlight)
{
    backend::Fault hang;
    hang.hang = true;
    faults().set(GetRoom::path, hang);
    auto doomed = std::make_unique<protocol::GrpcChannelClients>();
    core::ServerConfig config;
    config.roomServiceHost = addresses().host;
    config.roomServicePort = addresses().grpcPort;
    config.timeoutMilliseconds = 30'000;
    protocol::GrpcCallSettings settings;
    settings.trustedRootsPem = protocol::trustedRootsPem();
    settings.log = [](const QString &) {};
    doomed->createGrpcClients(config, settings);
    std::optional<grpc::StatusCode> ended;
    auto call = [&]() -> QCoro::Task<> {
        auto reply = co_await doomed->call<GetRoom>(roomRequest(backend::seed::freeRoom));
        ended = reply.status.error_code();
    };
    auto task = call();
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(GetRoom::path) == 1; }, 5000));
    EXPECT_EQ(faults().cancels(GetRoom::path), 0);
    EXPECT_FALSE(ended.has_value());
    // The caller hears the cancel before the clients are gone, so no frame is left waiting.
    doomed.reset();
    EXPECT_EQ(ended, grpc::StatusCode::CANCELLED);
    // The server sees the cancel long before the 30 s deadline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return faults().cancels(GetRoom::path) == 1; }, 5000));

    // Closed clients, as at the end of the run, end a later call the same way, without the server.
    clients().close();
    const auto late = run(clients().call<GetRoom>(roomRequest(backend::seed::freeRoom)));
    EXPECT_EQ(late.status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(faults().count(GetRoom::path), 1);
}

} // namespace
} // namespace kelvara::testing
