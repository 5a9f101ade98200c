// A room lookup through Kelvara's whole call path (use case, repository, call
// wrapper, metadata, call log as shipped, the UI-thread hop) against the bare
// generated stub, both on one loopback server over TLS, taking turns. Prints p50
// and p99 of each, their ratios, and each side's p99 over its own p50.
#include "grpc/default_grpc_services.h"
#include "kelvara/v1/room_service.grpc.pb.h"
#include "local_backend.h"
#include "protocol/backend/grpc/channel_factory.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/room/room_use_cases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

// Stands in for a signed-in session: the kind is fixed, a refresh hands back a default-made
// outcome and a sign-out does nothing, so neither ever leaves this process.
struct SignedIn final : protocol::SessionAuthority {
    SessionKind sessionKind() const override { return SessionKind::Marketplace; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    return samples[size_t(p * double(samples.size() - 1))];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The floor of 100 also catches text that is no number, which atoi turns into 0, and keeps
    // both sample vectors filled for percentile().
    const int runs = argc > 1 ? std::max(100, atoi(argv[1])) : 2000;

    QTemporaryDir certificates;
    auto backend = backend::LocalBackend::create({true, certificates.path(), 0, 0, 0, 0});
    if (!backend)
        return 1;
    backend::addDefaultGrpcServices(**backend);
    auto addresses = (*backend)->start();
    if (!addresses)
        return 1;
    qputenv("KELVARA_CA_FILE", addresses->caCertificatePath.toLocal8Bit());

    // Bare: the generated blocking stub.
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = protocol::trustedRootsPem();
    grpc::ChannelArguments arguments;
    // gRPC follows proxy settings from the environment by default; turned off, the bare calls go
    // straight to the loopback server.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    auto channel =
        grpc::CreateCustomChannel(addresses->grpcTarget(), grpc::SslCredentials(tls), arguments);
    auto stub = v1::RoomService::NewStub(channel);
    const auto bareCall = [&] {
        // A ClientContext serves one call only, so making it and its metadata is part of each
        // timed bare call.
        grpc::ClientContext context;
        context.AddMetadata("authorization", "Bearer alice-access-token");
        context.AddMetadata("zqx-validation-key", "alice-validation-key");
        v1::GetRoomRequest request;
        request.set_roomid("room-free");
        v1::GetRoomResponse response;
        return stub->GetRoom(&context, request, &response).ok();
    };

    // Kelvara: the GetRoom use case, settings as shipped.
    core::ServerConfig config;
    config.roomServiceHost = addresses->host;
    config.roomServicePort = addresses->grpcPort;
    config.timeoutMilliseconds = 5'000;
    protocol::GrpcChannelClients clients;
    clients.createGrpcClients(config, {.trustedRootsPem = protocol::trustedRootsPem()});
    clients.authInterceptor().setAuthHeaders(u"alice-access-token"_s, u"alice-validation-key"_s);
    // Each object here is built from ones declared above it; keep the order, so that they are also
    // destroyed before what they were built from.
    SignedIn session;
    protocol::GrpcServerErrorMapper calls(clients, session);
    protocol::InMemoryEventLogSink log;
    protocol::GrpcRoomRepository repository(calls, log);
    protocol::GetRoomUseCase getRoom(repository);
    const auto kelvaraCall = [&] {
        // Blocks until the coroutine ends while still running the event loop, so work posted back
        // to this thread can finish inside the timed call.
        return QCoro::waitFor(getRoom.call({u"room-free"_s})).has_value();
    };

    // The two take turns call by call, each going first every other time, so that load
    // on the machine falls on both alike.
    std::vector<double> bare;
    std::vector<double> kelvara;
    // A failed call returns false before a sample is stored, and it ends the program even in a
    // warm-up round. Samples are in microseconds.
    const auto timed = [](const auto &call, std::vector<double> &samples, bool kept) {
        QElapsedTimer clock;
        clock.start();
        if (!call())
            return false;
        if (kept)
            samples.push_back(double(clock.nsecsElapsed()) / 1000.0);
        return true;
    };
    // Rounds -50 to -1 warm up both sides and are not kept. The parity test by mask holds for
    // negative rounds too: -49 & 1 is 1, where -49 % 2 would be -1.
    for (int i = -50; i < runs; ++i) {
        const bool kept = i >= 0;
        const bool bareFirst = (i & 1) == 0;
        if (bareFirst && !timed(bareCall, bare, kept))
            return 2;
        if (!timed(kelvaraCall, kelvara, kept))
            return 3;
        if (!bareFirst && !timed(bareCall, bare, kept))
            return 2;
    }

    const double bare50 = percentile(bare, 0.5), bare99 = percentile(bare, 0.99);
    const double ours50 = percentile(kelvara, 0.5), ours99 = percentile(kelvara, 0.99);
    std::printf("calls %d\nbare stub   p50 %.0f us  p99 %.0f us\n", runs, bare50, bare99);
    std::printf("use case    p50 %.0f us  p99 %.0f us\n", ours50, ours99);
    std::printf("ratio       p50 %.2fx  p99 %.2fx\n", ours50 / bare50, ours99 / bare99);
    // Dividing each p99 by its own side's p50 shows the spread apart from the speed: 200 us over
    // 100 us and 600 us over 300 us both print 2.00x.
    std::printf("tail        bare p99/p50 %.2fx  use case p99/p50 %.2fx\n", bare99 / bare50,
                ours99 / ours50);
    (*backend)->stop();
    return 0;
}
