#pragma once

#include "grpc/backend_state.h"
#include "local_backend.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/grpc_clients.h"
#include "support/state_wait.h"

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <QTest>

#include <grpcpp/support/status.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace kelvara::testing {

// Every call's deadline as the application ships it (assets/config/network_config.json): what
// set-up runs with, so that a slow machine fails no step a test does not measure.
inline constexpr std::chrono::milliseconds kShippedDeadline{15000};

// One round trip on each of the room service's and the room manager's connections, which the
// holders' calls share: a call they sent before has reached the backend's journal once both are
// answered. What a "nothing more was sent" check waits for, in place of a time.
[[nodiscard]] inline bool backendCaughtUp(protocol::GrpcClients &clients)
{
    protocol::wire::GetRoomRequest room;
    room.set_roomid(backend::seed::freeRoom);
    // An empty event is refused, so that nothing is stored; the refusal is the answer.
    return QCoro::waitFor(clients.call<protocol::rpc::RoomService::GetRoom>(room)).status.ok() &&
           QCoro::waitFor(clients.call<protocol::rpc::RoomManagerService::LogEvent>({}))
                   .status.error_code() == grpc::StatusCode::INVALID_ARGUMENT;
}

// Makes the clients anew with `deadline` on every later call, over the same backend. A test
// gives the short deadline to the calls it measures only: set-up runs with the shipped one,
// which a slow machine needs. The new connection is opened here, so that its handshake counts
// against no call under test. No call may be out: it would not survive the new clients.
[[nodiscard]] inline bool useCallDeadline(
    protocol::GrpcClients &clients, const backend::BackendAddresses &at,
    std::chrono::milliseconds deadline, protocol::CallLogSink log = [](const QString &) {})
{
    core::ServerConfig config;
    config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
        config.roomHistoryService = config.pollServiceHost = at.host;
    config.userServicePort = config.roomServicePort = config.roomManagerPort =
        config.roomHistoryServicePort = config.pollServicePort = at.grpcPort;
    config.timeoutMilliseconds = int(deadline.count());
    protocol::GrpcCallSettings settings;
    settings.log = std::move(log);
    if (!QCoro::waitFor(protocol::setUpBackendClients(clients, config, std::move(settings))))
        return false;
    // Both services the holders call: each has a channel of its own. Under a short deadline
    // the handshake may take more than one try on a slow machine.
    return QTest::qWaitFor([&] { return backendCaughtUp(clients); }, kStateWaitMs);
}

// The calls of a call log sent and not yet answered: each writes its request, then its answer.
[[nodiscard]] inline int openCallsIn(const QStringList &log)
{
    int open = 0;
    for (const QString &entry : log)
        open += entry.contains(QStringLiteral(" rpc request")) ? 1 : -1;
    return open;
}

// The call log holds a successful answer of that method (its path: "/kelvara.v1.Service/Method").
[[nodiscard]] inline bool answeredIn(const QStringList &log, const std::string &path)
{
    const QString method = QString::fromStdString(path);
    return std::ranges::any_of(log, [&](const QString &entry) {
        return entry.contains(QStringLiteral(" rpc response")) && entry.contains(method);
    });
}

} // namespace kelvara::testing
