/*
 * Starts the local backend, points real gRPC clients at it and signs Alice in before a test body
 * runs. SetUp builds in order of dependence: the clients, then the session over their auth
 * interceptor, then the error mapper over both. A warm-up call follows the sign-in, and the traces
 * it left are wiped. TearDown ends open calls first, then lets go of the mapper before the
 * clients.
 */
#include "protocol_fixture.h"

#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/stubs/rpc_methods.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {

void ProtocolFixture::configure(backend::LocalBackend &backend)
{
    // state() and faults() dereference these handles, so neither may be used before this has run.
    m_handles = backend::addDefaultGrpcServices(backend);
}

void ProtocolFixture::SetUp()
{
    BackendFixture::SetUp();
    if (HasFatalFailure())
        return;
    qputenv("KELVARA_CA_FILE", backend().certificates()->caCertificatePath.toLocal8Bit());
    core::ServerConfig config;
    const QString host = addresses().host;
    const int port = addresses().grpcPort;
    config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
        config.roomHistoryService = config.pollServiceHost = host;
    config.userServicePort = config.roomServicePort = config.roomManagerPort =
        config.roomHistoryServicePort = config.pollServicePort = port;
    config.timeoutMilliseconds = int(callTimeout().count());
    protocol::GrpcCallSettings settings;
    // The callback holds its own shared pointer to the list, so a late log entry still has
    // somewhere to go.
    settings.log = [log = m_callLog](const QString &entry) { log->append(entry); };
    m_clients = std::make_unique<protocol::GrpcChannelClients>();
    const auto ready = run(protocol::setUpBackendClients(*m_clients, config, settings));
    ASSERT_TRUE(ready.has_value()) << toText(ready.error()).toStdString();
    m_session = std::make_unique<FakeSessionAuthority>(m_clients->authInterceptor());
    m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(*m_clients, *m_session);
    signInAsAlice();
    openConnection();
}

// The first call also opens the TLS connection (slow under the sanitizers). A test with short
// deadlines would count that against the calls it measures, so it happens here.
void ProtocolFixture::openConnection()
{
    protocol::wire::GetRoomRequest request;
    request.set_roomid(backend::seed::freeRoom);
    bool opened = false;
    for (int attempt = 0; attempt < 20 && !opened; ++attempt)
        opened = run(m_clients->call<protocol::rpc::RoomService::GetRoom>(request)).status.ok();
    ASSERT_TRUE(opened);
    // Tests count calls by path, so the warm-up attempts must not show.
    faults().forgetCalls();
    m_callLog->clear();
}

void ProtocolFixture::TearDown()
{
    // A suspended caller resumes inside this call and may still use the mapper, so it comes before
    // the resets.
    closeCalls();
    m_calls.reset();
    m_clients.reset();
    BackendFixture::TearDown();
}

void ProtocolFixture::signInAsAlice()
{
    m_clients->authInterceptor().setAuthHeaders(
        QString::fromLatin1(backend::seed::aliceToken),
        QString::fromLatin1(backend::seed::aliceValidationKey));
    m_session->kind = protocol::SessionAuthority::SessionKind::Marketplace;
}

void ProtocolFixture::signInAsGuest()
{
    m_clients->authInterceptor().setBearerHeader(QString::fromLatin1(backend::seed::guestToken));
    m_session->kind = protocol::SessionAuthority::SessionKind::Guest;
}

} // namespace kelvara::testing
