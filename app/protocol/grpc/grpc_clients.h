#pragma once

#include "core/config/server_config.h"
#include "protocol/grpc/call_log.h"
#include "protocol/grpc/channel_factory.h"
#include "protocol/grpc/session_metadata.h"
#include "protocol/grpc/unary_bridge.h"
#include "protocol/stubs/rpc_methods.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <string>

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

// How one call ended, before any mapping.
template <class Response> struct CallReply {
    grpc::Status status;
    Response response;
};

class GrpcClients;

// One method as the untyped call path sees it; made once per method.
struct RpcDescriptor {
    const char *service;
    const char *path;
    // Starts the call on the method's stub; false when the stubs do not exist yet.
    bool (*start)(GrpcClients &clients, grpc::ClientContext *context,
                  const google::protobuf::Message *request, google::protobuf::Message *response,
                  UnaryAwaiter::Done done);
};

template <class M> const RpcDescriptor &descriptorOf();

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
    [[nodiscard]] bool isReady() const { return m_configured; }
    // The channels exist (between a call and the idle release).
    [[nodiscard]] bool hasChannels() const { return m_authService != nullptr; }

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

    // The same, typed: call<rpc::RoomService::GetRoom>(request).
    template <class M>
    QCoro::Task<CallReply<typename M::Response>> call(typename M::Request request)
    {
        CallReply<typename M::Response> reply;
        reply.status = co_await invoke(descriptorOf<M>(), request, reply.response);
        co_return reply;
    }

    template <class Stub> Stub *stub();

private:
    [[nodiscard]] const GrpcLoggingInterceptor &logOf(const char *service) const;
    void makeChannels();
    void releaseChannels();
    void releaseWhenIdle();

    GrpcAuthInterceptor m_authInterceptor;
    GrpcCallSettings m_settings;
    std::chrono::milliseconds m_timeout{0};
    core::ServerConfig m_config;
    bool m_configured = false;
    std::unique_ptr<QTimer> m_idleRelease;
    std::unique_ptr<QObject> m_hopTarget = std::make_unique<QObject>();
    std::shared_ptr<UiThreadHop> m_hop = std::make_shared<UiThreadHop>(m_hopTarget.get());
    std::map<grpc::ClientContext *, std::shared_ptr<UnaryCompletion>> m_inFlight;
    bool m_closing = false;
    std::unique_ptr<wire::AuthService::Stub> m_authService;
    std::unique_ptr<wire::ChatService::Stub> m_chatService;
    std::unique_ptr<wire::RoomService::Stub> m_roomService;
    std::unique_ptr<wire::RoomManagerService::Stub> m_roomManagerService;
    std::unique_ptr<wire::UserRoomHistoryService::Stub> m_userRoomHistoryService;
    std::unique_ptr<wire::PollService::Stub> m_pollService;
    std::map<std::string, GrpcLoggingInterceptor> m_logs; // one per stub, by service name
};

template <class Stub> Stub *GrpcClients::stub()
{
    if constexpr (std::is_same_v<Stub, wire::AuthService::Stub>)
        return m_authService.get();
    else if constexpr (std::is_same_v<Stub, wire::ChatService::Stub>)
        return m_chatService.get();
    else if constexpr (std::is_same_v<Stub, wire::RoomService::Stub>)
        return m_roomService.get();
    else if constexpr (std::is_same_v<Stub, wire::RoomManagerService::Stub>)
        return m_roomManagerService.get();
    else if constexpr (std::is_same_v<Stub, wire::UserRoomHistoryService::Stub>)
        return m_userRoomHistoryService.get();
    else
        return m_pollService.get();
}

template <class M> const RpcDescriptor &descriptorOf()
{
    static const RpcDescriptor descriptor{
        M::service, M::path,
        [](GrpcClients &clients, grpc::ClientContext *context,
           const google::protobuf::Message *request, google::protobuf::Message *response,
           UnaryAwaiter::Done done) {
            auto *stub = clients.stub<typename M::Stub>();
            if (!stub)
                return false;
            M::start(*stub, context, static_cast<const typename M::Request *>(request),
                     static_cast<typename M::Response *>(response), std::move(done));
            return true;
        }};
    return descriptor;
}

} // namespace kelvara::protocol
