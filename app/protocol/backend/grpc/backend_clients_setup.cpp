/*
 * Checks the configuration, loads the TLS roots if they are needed and not supplied, and hands
 * both to the clients. The endpoint check comes first, so a bad configuration costs no disk read
 * and leaves the clients untouched.
 */
#include "protocol/backend/grpc/backend_clients_setup.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

// The first endpoint of the configuration that cannot be dialled, by its host key.
std::optional<QString> unusableEndpoint(const core::ServerConfig &config)
{
    struct Endpoint {
        const char16_t *hostKey;
        const QString &host;
        int port;
    };
    const Endpoint endpoints[] = {
        {u"userServiceHost", config.userServiceHost, config.userServicePort},
        {u"roomServiceHost", config.roomServiceHost, config.roomServicePort},
        {u"roomManagerHost", config.roomManagerHost, config.roomManagerPort},
        {u"roomHistoryService", config.roomHistoryService, config.roomHistoryServicePort},
        {u"pollServiceHost", config.pollServiceHost, config.pollServicePort},
    };
    // The array order decides which key is reported when several endpoints are bad. A host of
    // spaces only counts as empty.
    for (const Endpoint &endpoint : endpoints)
        if (endpoint.host.trimmed().isEmpty() || endpoint.port < 1 || endpoint.port > 65535)
            return QString::fromUtf16(endpoint.hostKey);
    return std::nullopt;
}

} // namespace

// config and settings are taken by value so that they live in the coroutine frame across the wait;
// clients is a reference and must outlive the task.
QCoro::Task<FailureOr<Unit>> setUpBackendClients(GrpcClients &clients, core::ServerConfig config,
                                                 GrpcCallSettings settings)
{
    FailureOr<Unit> outcome = Unit{};
    if (const auto bad = unusableEndpoint(config)) {
        outcome = failureOf(
            UnexpectedFailure{u"The server configuration has no usable endpoint for "_s + *bad});
        co_return outcome;
    }
    // Roots given by the caller are kept, and plain transport needs none.
    if (settings.security == ChannelSecurity::Tls && settings.trustedRootsPem.empty()) {
        auto reading = QtConcurrent::run(trustedRootsPem); // the system store is on disk
        settings.trustedRootsPem = co_await reading;
    }
    clients.createGrpcClients(config, std::move(settings));
    // createGrpcClients returns nothing, so isReady is the only sign that the settings were
    // refused.
    if (!clients.isReady())
        outcome = failureOf(UnexpectedFailure{u"The gRPC channels could not be made"_s});
    co_return outcome;
}

} // namespace kelvara::protocol
