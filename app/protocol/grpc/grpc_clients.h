#pragma once

#include "core/config/server_config.h"
#include "protocol/grpc/call_log.h"
#include "protocol/grpc/channel_factory.h"
#include "protocol/grpc/session_metadata.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <string>

// The stubs, the generated messages and gRPC itself stay behind the clients' own files
// (grpc_stubs.h): a user of the clients parses none of them.
namespace grpc {
class Status;
}

namespace kelvara::protocol {

// How the channels are secured and where the call log goes; the addresses and the
// deadline come from the configuration.
struct GrpcCallSettings {
    ChannelSecurity security = ChannelSecurity::Tls;
    std::string trustedRootsPem; // TLS roots (trustedRootsPem()); empty: gRPC's own
    CallLogSink log = debugCallLogSink();
    // How long the channels stay after the last call ended.
    std::chrono::milliseconds idleRelease = std::chrono::seconds(10);
};

struct RpcDescriptor;
// How one call ended, before any mapping (protocol/stubs/rpc_methods.h).
template <class Response> struct CallReply;

// GrpcClients: the six stubs over their own channels, the shared session
// metadata and the call log. Lives for the process; owned by the locator.
// Every call runs on the gRPC callback API and resumes on the UI thread.
class GrpcClients final {
public:
    GrpcClients();
    ~GrpcClients(); // closes
    GrpcClients(const GrpcClients &) = delete;
    GrpcClients &operator=(const GrpcClients &) = delete;

    // createGrpcClients: one channel per service from the configuration;
    // Auth and Chat get two channels to the same endpoint. Every call gets the
    // configuration's timeoutMilliseconds as its deadline. The channels are made at the
    // first call and let go after the settings' idleRelease without calls, so that an idle client
    // runs no gRPC threads (they wake the process every second while gRPC is up).
    void createGrpcClients(const core::ServerConfig &config, GrpcCallSettings settings = {});
    // Every service has an address its channel can be made for.
    [[nodiscard]] bool isReady() const;
    // The channels exist (between a call and the idle release).
    [[nodiscard]] bool hasChannels() const;

    GrpcAuthInterceptor &authInterceptor() { return m_authInterceptor; }

    // Cancels the calls in flight, whose callers resume with CANCELLED before it returns, ends
    // every later call the same way and lets the channels go. For the end of the run, while the
    // callers are still there.
    void close();

    // One unary call with the session metadata, the deadline and the call log.
    // A call before createGrpcClients ends with FAILED_PRECONDITION and no
    // network work. The response is filled in on success.
    QCoro::Task<grpc::Status> invoke(const RpcDescriptor &method,
                                     const google::protobuf::Message &request,
                                     google::protobuf::Message &response);

    // The same, typed: call<rpc::RoomService::GetRoom>(request). Defined beside the methods
    // (protocol/stubs/rpc_methods.h).
    template <class M>
    QCoro::Task<CallReply<typename M::Response>> call(typename M::Request request);

    // The stubs the descriptors start their calls on (grpc_stubs.h).
    struct Stubs;

private:
    struct State;

    GrpcAuthInterceptor m_authInterceptor;
    std::unique_ptr<State> m_state;
};

} // namespace kelvara::protocol
