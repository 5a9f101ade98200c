// A local backend with the sign-in services and the seeded services together,
// as a person's run has it: one AuthService answers all nine methods, and the
// users the sign-in signed in are known to the room services.
#include "grpc/default_grpc_services.h"
#include "marketplace/sign_in_services.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "signed_in_identities.h"
#include "support/backend_fixture.h"

#include <qcoro/qcorotask.h>

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc;
namespace wire = protocol::wire;

// The tests share one backend and one set of clients. configure() registers the services and keeps
// their handles, SetUp() points the clients at the running backend, and each test then changes
// only the headers on the interceptor to act as another caller.
class CombinedAuthBackendTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // The sign-in services must come first: the seeded services are built from their account
        // store and from an identity lookup over them. Without that link the room services would
        // not know the users signed in here.
        m_signIn = backend::addSignInServices(backend, useTls(), false);
        m_handles = backend::addDefaultGrpcServices(
            backend, {.accounts = m_signIn->accounts,
                      .outsideIdentities = backend::signedInIdentities(*m_signIn)});
    }

    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Set before setUpBackendClients() runs, so the certificate path is already in the
        // environment when the clients are made.
        qputenv("KELVARA_CA_FILE", addresses().caCertificatePath.toLocal8Bit());
        core::ServerConfig config;
        // One local backend answers for every service, so all five hosts take the same address,
        // and the ports below do likewise.
        config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
            config.roomHistoryService = config.pollServiceHost = addresses().host;
        config.userServicePort = config.roomServicePort = config.roomManagerPort =
            config.roomHistoryServicePort = config.pollServicePort = addresses().grpcPort;
        config.timeoutMilliseconds = 5'000;
        const auto ready = run(protocol::setUpBackendClients(m_clients, config));
        ASSERT_TRUE(ready.has_value());
    }

    // Runs the Qt event loop until the task ends and hands back its result. The task is moved in
    // because a QCoro::Task cannot be copied.
    template <class T> T run(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

    // Gives back only the status code, so a refused join can be compared like an accepted one.
    grpc::StatusCode joinFreeRoom()
    {
        wire::JoinRoomRequest join;
        join.set_roomid(backend::seed::freeRoom);
        return run(m_clients.call<rpc::RoomService::JoinRoom>(join)).status.error_code();
    }

    std::unique_ptr<backend::SignInServices> m_signIn;
    backend::GrpcBackendHandles m_handles;
    protocol::GrpcChannelClients m_clients;
};

TEST_F(CombinedAuthBackendTest, AGuestOfTheSignInReachesAccountsBackgroundsAndRooms)
{
    wire::GuestRegisterRequest registration;
    registration.set_displayname("Greta");
    auto registered = run(m_clients.call<rpc::AuthService::GuestRegister>(registration));
    ASSERT_TRUE(registered.status.ok()) << registered.status.error_message();
    // Registration went out before this header was set; the calls below carry the guest's token.
    m_clients.authInterceptor().setBearerHeader(
        QString::fromStdString(registered.response.accesstoken()));

    auto user = run(m_clients.call<rpc::AuthService::GetUserInfo>({}));
    EXPECT_TRUE(user.status.ok()) << user.status.error_message();
    EXPECT_EQ(user.response.displayname(), "Greta");
    wire::GetBackgroundsRequest backgrounds;
    backgrounds.set_limit(10);
    auto listed = run(m_clients.call<rpc::AuthService::GetBackgrounds>(backgrounds));
    EXPECT_TRUE(listed.status.ok()) << listed.status.error_message();
    EXPECT_EQ(joinFreeRoom(), grpc::StatusCode::OK);
    // GetBackgrounds went through the same AuthService but is not among the account store's calls,
    // hence two and not three.
    EXPECT_EQ(m_signIn->accounts->calls().size(), 2u); // GuestRegister, GetUserInfo
    // Taken after the last call and held to the end of the test, because the iterator found below
    // points into the shared map.
    std::lock_guard lock(m_handles.state->mutex);
    const auto found = m_handles.state->users.find(
        m_signIn->accounts->userIdOfToken(registered.response.accesstoken()).value_or(""));
    ASSERT_NE(found, m_handles.state->users.end());
    EXPECT_EQ(found->second.displayName, "Greta") << "the room services know the guest's name";
    EXPECT_TRUE(found->second.guest);
}

TEST_F(CombinedAuthBackendTest, AMarketplaceUserNeedsTheValidationKeyOfItsSession)
{
    wire::GetUserInfoResponse account;
    account.set_displayname("Mira");
    m_signIn->accounts->addAccount("79990001122", account);
    const auto session = m_signIn->marketplace.openSession("79990001122");

    // The access token is genuine and only the key is wrong, so the refusal shows that the token
    // alone does not admit this user.
    m_clients.authInterceptor().setAuthHeaders(QString::fromStdString(session.accessToken),
                                               QStringLiteral("not-the-key"));
    EXPECT_EQ(joinFreeRoom(), grpc::StatusCode::UNAUTHENTICATED);

    // Same session and token as before; only the key differs, so the join now succeeds because of
    // it.
    m_clients.authInterceptor().setAuthHeaders(QString::fromStdString(session.accessToken),
                                               QString::fromStdString(session.validationKey));
    EXPECT_EQ(joinFreeRoom(), grpc::StatusCode::OK);
    std::lock_guard lock(m_handles.state->mutex);
    const auto found = m_handles.state->users.find(
        m_signIn->accounts->userIdOfToken(session.accessToken).value_or(""));
    ASSERT_NE(found, m_handles.state->users.end());
    EXPECT_EQ(found->second.displayName, "Mira");
    EXPECT_FALSE(found->second.guest);
}

TEST_F(CombinedAuthBackendTest, UnknownTokensStayUnknown)
{
    // The token is tried on a room call and on an AuthService call, since both must turn away a
    // caller the accounts do not know.
    m_clients.authInterceptor().setBearerHeader(QStringLiteral("made-up"));
    EXPECT_EQ(joinFreeRoom(), grpc::StatusCode::UNAUTHENTICATED);
    EXPECT_EQ(run(m_clients.call<rpc::AuthService::GetUserInfo>({})).status.error_code(),
              grpc::StatusCode::UNAUTHENTICATED);
}

} // namespace
} // namespace kelvara::testing
