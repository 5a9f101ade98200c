// The start step that makes the backend usable: the stubs from the loaded
// configuration, the session restored before it, a refused configuration.
#include "protocol_fixture.h"

#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::rpc::RoomService::GetRoom;

// Points all five services at the fixture's one server. The tests make their own
// GrpcChannelClients, because they are about the time before, during and after the set-up.
class BackendClientsSetupTest : public ProtocolFixture {
protected:
    // A complete, working configuration; the tests spoil single fields of it to get the broken
    // ones.
    core::ServerConfig backendConfig() const
    {
        core::ServerConfig config;
        const QString host = addresses().host;
        const int port = addresses().grpcPort;
        config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
            config.roomHistoryService = config.pollServiceHost = host;
        config.userServicePort = config.roomServicePort = config.roomManagerPort =
            config.roomHistoryServicePort = config.pollServicePort = port;
        return config;
    }

    static protocol::wire::GetRoomRequest freeRoom()
    {
        protocol::wire::GetRoomRequest request;
        request.set_roomid(backend::seed::freeRoom);
        return request;
    }
};

TEST_F(BackendClientsSetupTest, TheRestoredSessionTravelsFromTheFirstCallOn)
{
    protocol::GrpcChannelClients fresh;
    // The sign-in restores the stored session before the configuration has loaded.
    fresh.authInterceptor().setBearerHeader(QString::fromLatin1(backend::seed::guestToken));
    // Compared with the count afterwards instead of with zero, so calls made earlier by the
    // fixture do not matter.
    const int before = faults().count(GetRoom::path);
    auto early = run(fresh.call<GetRoom>(freeRoom()));
    EXPECT_EQ(early.status.error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(faults().count(GetRoom::path), before); // nothing left the client

    // The set-up works on the same object and the header is not set again, so the call below shows
    // that it survived.
    const auto ready = run(protocol::setUpBackendClients(fresh, backendConfig()));
    ASSERT_TRUE(ready.has_value()) << toText(ready.error()).toStdString();
    EXPECT_TRUE(fresh.isReady());
    auto reply = run(fresh.call<GetRoom>(freeRoom()));
    EXPECT_TRUE(reply.status.ok()) << reply.status.error_message();
    EXPECT_EQ(faults().last(GetRoom::path)->metadata.find("authorization")->second,
              "Bearer gina-guest-token");
}

TEST_F(BackendClientsSetupTest, AConfigurationWithoutAUsableEndpointLeavesTheClientsUnset)
{
    // Each case spoils one field. The key is the configuration name with which the error text must
    // end.
    struct Case {
        const char *name;
        std::function<void(core::ServerConfig &)> spoil;
        const char16_t *key;
    };
    // A bad port is reported under the name of the host it belongs to: roomManagerPort = 0 gives
    // roomManagerHost. The ports lie on both sides of the valid range, with 0 and -1 below it and
    // 70000 above 65535.
    const Case cases[] = {
        {"no room host", [](auto &c) { c.roomServiceHost.clear(); }, u"roomServiceHost"},
        {"blank user host", [](auto &c) { c.userServiceHost = u"  "_s; }, u"userServiceHost"},
        {"port zero", [](auto &c) { c.roomManagerPort = 0; }, u"roomManagerHost"},
        {"port too big", [](auto &c) { c.pollServicePort = 70000; }, u"pollServiceHost"},
        {"negative port", [](auto &c) { c.roomHistoryServicePort = -1; }, u"roomHistoryService"},
    };
    for (const Case &c : cases) {
        core::ServerConfig config = backendConfig();
        c.spoil(config);
        protocol::GrpcChannelClients fresh;
        const auto ready = run(protocol::setUpBackendClients(fresh, config));
        ASSERT_FALSE(ready.has_value()) << c.name;
        const auto *unexpected = ready.error().as<UnexpectedFailure>();
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(unexpected, nullptr) << c.name;
        EXPECT_TRUE(unexpected->error.endsWith(QString::fromUtf16(c.key))) << c.name;
        EXPECT_FALSE(fresh.isReady()) << c.name;
    }
}

TEST_F(BackendClientsSetupTest, ASecondSetUpAfterARetryReplacesTheChannels)
{
    core::ServerConfig wrong = backendConfig();
    wrong.roomServicePort = 1; // nothing listens there
    // Bounds the wait for the call that is meant to fail to two seconds.
    wrong.timeoutMilliseconds = 2'000;
    protocol::GrpcChannelClients fresh;
    // The set-up succeeds although nothing answers on that port: it does not try the connection,
    // so a wrong but well-formed endpoint only shows in the first call.
    ASSERT_TRUE(run(protocol::setUpBackendClients(fresh, wrong)).has_value());
    EXPECT_FALSE(run(fresh.call<GetRoom>(freeRoom())).status.ok());

    ASSERT_TRUE(run(protocol::setUpBackendClients(fresh, backendConfig())).has_value());
    fresh.authInterceptor().setBearerHeader(QString::fromLatin1(backend::seed::guestToken));
    EXPECT_TRUE(run(fresh.call<GetRoom>(freeRoom())).status.ok());
}

// A new set-up (a retry, a new deadline) while a call is out: the call keeps the log of its own
// set-up to the end and writes its answer there; the calls after it log to the new place.
TEST_F(BackendClientsSetupTest, ACallInFlightOutlivesASecondSetUp)
{
    using namespace std::chrono_literals;
    const std::string path = "/kelvara.v1.RoomService/GetRoom";
    // The delay keeps the call open long enough for the second set-up to happen while it runs.
    faults().set(path, backend::Fault::delayed(300ms));
    const auto loggingTo = [](const std::shared_ptr<QStringList> &lines) {
        protocol::GrpcCallSettings settings;
        // The list is captured by shared pointer, so whoever holds a copy of these settings keeps
        // it alive.
        settings.log = [lines](const QString &line) { lines->append(line); };
        return settings;
    };
    const auto responses = [](const QStringList &lines) {
        return lines.filter(u"rpc response"_s).size();
    };
    protocol::GrpcChannelClients fresh;
    // The strong pointer made in the block below ends with it. From then on only the clients, or
    // the call that is out, keep the first list alive, and this weak pointer can tell whether one
    // of them still does.
    std::weak_ptr<QStringList> first;
    {
        auto lines = std::make_shared<QStringList>();
        first = lines;
        ASSERT_TRUE(run(protocol::setUpBackendClients(fresh, backendConfig(), loggingTo(lines))));
    }
    fresh.authInterceptor().setBearerHeader(QString::fromLatin1(backend::seed::guestToken));
    auto pending = fresh.call<GetRoom>(freeRoom());
    // Waits until the server has counted the call. Setting up again any earlier could replace the
    // channels before the request was out, and the test would then prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(path) == 1; }));
    const auto second = std::make_shared<QStringList>();
    ASSERT_TRUE(run(protocol::setUpBackendClients(fresh, backendConfig(), loggingTo(second))));
    // Taken after the second set-up, when the clients already have new settings. The strong
    // pointer also keeps the list readable once the call has ended and let go of it.
    const auto firstLog = first.lock();
    ASSERT_NE(firstLog, nullptr) << "the call out lost the log it writes to";
    const auto reply = run(std::move(pending));
    EXPECT_TRUE(reply.status.ok()) << reply.status.error_message();
    // The answer came after the second set-up, yet it is logged in the first list, and the second
    // is still empty.
    EXPECT_EQ(responses(*firstLog), 1);
    EXPECT_EQ(responses(*second), 0);

    faults().clear();
    EXPECT_TRUE(run(fresh.call<GetRoom>(freeRoom())).status.ok());
    // The first list stays at 1 while the second goes from 0 to 1, so the new call wrote to the
    // new place only.
    EXPECT_EQ(responses(*firstLog), 1);
    EXPECT_EQ(responses(*second), 1);
}

TEST_F(BackendClientsSetupTest, ChannelsComeWithTheFirstCallAndGoWhenIdle)
{
    protocol::GrpcCallSettings settings;
    settings.trustedRootsPem = protocol::trustedRootsPem();
    // Short, so that the release can be seen within the test; the wait below allows up to 5000 ms,
    // which leaves room for a slow machine.
    settings.idleRelease = std::chrono::milliseconds(200);
    protocol::GrpcChannelClients fresh;
    ASSERT_TRUE(run(protocol::setUpBackendClients(fresh, backendConfig(), settings)).has_value());
    fresh.authInterceptor().setBearerHeader(QString::fromLatin1(backend::seed::guestToken));
    // Being set up and having channels are separate states, so a successful set-up must not be
    // taken as a sign of an open connection.
    EXPECT_FALSE(fresh.hasChannels()); // nothing of gRPC runs before the first call

    EXPECT_TRUE(run(fresh.call<GetRoom>(freeRoom())).status.ok());
    EXPECT_TRUE(fresh.hasChannels());
    // qWaitFor keeps the event loop running between its checks and returns as soon as the channels
    // are gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fresh.hasChannels(); }, 5000));

    // No second set-up comes in between, so the configuration and the session header must outlast
    // the release of the channels.
    EXPECT_TRUE(run(fresh.call<GetRoom>(freeRoom())).status.ok()); // made again on demand
}

} // namespace
} // namespace kelvara::testing
