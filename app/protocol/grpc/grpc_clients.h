#pragma once

#include "core/config/server_config.h"
#include "protocol/grpc/call_log_sink.h"
#include "protocol/grpc/session_metadata.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <string>

// gRPC, the stubs and the generated messages stay in the backend module (protocol/backend):
// a user of the clients parses none of them and links none of them.
namespace grpc {
class Status;
}
namespace google::protobuf {
class Message;
}

namespace kelvara::protocol {

enum class ChannelSecurity {
    Tls,           // verified against the system roots, plus KELVARA_CA_FILE when set
    PlainLoopback, // no TLS; refused for any host but 127.0.0.1
};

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
// How one call ended, before any mapping (protocol/backend/stubs/rpc_methods.h).
template <class Response> struct CallReply;

// GrpcClients: the six stubs over their own channels, the shared session
// metadata and the call log. Lives for the process; owned by the locator.
// Every call runs on the gRPC callback API and resumes on the UI thread.
// Made by the backend module (GrpcChannelClients).
class GrpcClients {
public:
    GrpcClients() = default;
    virtual ~GrpcClients() = default; // closes
    GrpcClients(const GrpcClients &) = delete;
    GrpcClients &operator=(const GrpcClients &) = delete;

    // createGrpcClients: one channel per service from the configuration;
    // Auth and Chat get two channels to the same endpoint. Every call gets the
    // configuration's timeoutMilliseconds as its deadline. The channels are made at the
    // first call and let go after the settings' idleRelease without calls, so that an idle client
    // runs no gRPC threads (they wake the process every second while gRPC is up).
    virtual void createGrpcClients(const core::ServerConfig &config, GrpcCallSettings settings) = 0;
    void createGrpcClients(const core::ServerConfig &config)
    {
        createGrpcClients(config, GrpcCallSettings{});
    }
    // Every service has an address its channel can be made for.
    [[nodiscard]] virtual bool isReady() const = 0;
    // The channels exist (between a call and the idle release).
    [[nodiscard]] virtual bool hasChannels() const = 0;

    virtual GrpcAuthInterceptor &authInterceptor() = 0;

    // Cancels the calls in flight, whose callers resume with CANCELLED before it returns, ends
    // every later call the same way and lets the channels go. For the end of the run, while the
    // callers are still there.
    virtual void close() = 0;

    // One unary call with the session metadata, the deadline and the call log.
    // A call before createGrpcClients ends with FAILED_PRECONDITION and no
    // network work. The response is filled in on success.
    virtual QCoro::Task<grpc::Status> invoke(const RpcDescriptor &method,
                                             const google::protobuf::Message &request,
                                             google::protobuf::Message &response) = 0;

    // The same, typed: call<rpc::RoomService::GetRoom>(request). Defined beside the methods
    // (protocol/backend/stubs/rpc_methods.h).
    template <class M>
    QCoro::Task<CallReply<typename M::Response>> call(typename M::Request request);

    // The stubs the descriptors start their calls on (protocol/backend/grpc/grpc_stubs.h).
    struct Stubs;
};

} // namespace kelvara::protocol
