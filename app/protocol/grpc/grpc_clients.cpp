#include "protocol/grpc/grpc_clients.h"

#include <grpcpp/channel.h>

#include <google/protobuf/message.h>

#include <utility>

namespace kelvara::protocol {

GrpcClients::GrpcClients() = default;

GrpcClients::~GrpcClients()
{
    close();
}

void GrpcClients::close()
{
    // Every caller resumes here, while what its frame uses is still there. gRPC answers a
    // cancel at once; a call it has not answered in time keeps its frame, which holds what
    // gRPC may still use.
    m_closing = true;
    m_hop->close();
    const auto calls = std::exchange(m_inFlight, {});
    for (const auto &[context, completion] : calls)
        context->TryCancel();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const auto &[context, completion] : calls) {
        if (completion->waitUntilSettled(until))
            completion->resume();
    }
    releaseChannels();
}

void GrpcClients::createGrpcClients(const core::ServerConfig &config, GrpcCallSettings settings)
{
    releaseChannels();
    m_settings = std::move(settings);
    m_config = config;
    m_timeout = std::chrono::milliseconds(std::max(config.timeoutMilliseconds, 0));
    m_configured = true;
    for (const QString &host :
         {config.userServiceHost, config.roomServiceHost, config.roomManagerHost,
          config.roomHistoryService, config.pollServiceHost})
        m_configured = m_configured && channelAllowed(host, m_settings.security);
    m_logs.clear();
    for (const char *service : {"AuthService", "ChatService", "RoomService", "RoomManagerService",
                                "UserRoomHistoryService", "PollService"})
        m_logs.emplace(service, GrpcLoggingInterceptor(m_settings.log));
}

void GrpcClients::makeChannels()
{
    const auto make = [this](auto &field, const QString &host, int port) {
        using Service = typename std::remove_reference_t<decltype(field)>::element_type;
        auto made = makeChannel(host, port, m_settings.security, m_settings.trustedRootsPem);
        field = made ? std::make_unique<Service>(made) : nullptr;
    };
    make(m_authService, m_config.userServiceHost, m_config.userServicePort);
    make(m_chatService, m_config.userServiceHost, m_config.userServicePort);
    make(m_roomService, m_config.roomServiceHost, m_config.roomServicePort);
    make(m_roomManagerService, m_config.roomManagerHost, m_config.roomManagerPort);
    make(m_userRoomHistoryService, m_config.roomHistoryService, m_config.roomHistoryServicePort);
    make(m_pollService, m_config.pollServiceHost, m_config.pollServicePort);
}

void GrpcClients::releaseChannels()
{
    m_authService.reset();
    m_chatService.reset();
    m_roomService.reset();
    m_roomManagerService.reset();
    m_userRoomHistoryService.reset();
    m_pollService.reset();
}

void GrpcClients::releaseWhenIdle()
{
    if (!m_idleRelease) {
        m_idleRelease = std::make_unique<QTimer>();
        m_idleRelease->setSingleShot(true);
        QObject::connect(m_idleRelease.get(), &QTimer::timeout, m_hopTarget.get(), [this] {
            if (m_inFlight.empty())
                releaseChannels();
        });
    }
    m_idleRelease->start(m_settings.idleRelease);
}

QCoro::Task<grpc::Status> GrpcClients::invoke(const RpcDescriptor &method,
                                              const google::protobuf::Message &request,
                                              google::protobuf::Message &response)
{
    if (!isReady())
        co_return grpc::Status(grpc::StatusCode::FAILED_PRECONDITION,
                               "GrpcClients: the stubs are not created yet");
    if (m_closing)
        co_return grpc::Status(grpc::StatusCode::CANCELLED, "GrpcClients: closed");
    if (!hasChannels())
        makeChannels();
    // In this frame, which gRPC's completion never outlives: the context holds the channel,
    // and a channel let go on a gRPC thread can take that thread's completion queue with it.
    grpc::ClientContext context;
    // Handed to the caller on success only.
    const std::unique_ptr<google::protobuf::Message> received(response.New());
    if (m_timeout.count() > 0)
        context.set_deadline(std::chrono::system_clock::now() + m_timeout);
    const CallMetadata metadata = m_authInterceptor.mergeSessionMetadata({}, context);
    const GrpcLoggingInterceptor &log = logOf(method.service);
    log.logRequest(metadata, method.path, request);

    UnaryAwaiter awaiter(m_hop, [&](const UnaryAwaiter::Done &done) {
        if (!method.start(*this, &context, &request, received.get(), done))
            done(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "GrpcClients: no stub"));
    });
    m_inFlight.emplace(&context, awaiter.completion());
    grpc::Status status = co_await awaiter;
    m_inFlight.erase(&context);
    if (m_inFlight.empty() && !m_closing)
        releaseWhenIdle();

    if (status.ok()) {
        log.logResponse(method.path, *received);
        response.GetReflection()->Swap(&response, received.get());
    } else {
        log.logError(QString::fromStdString(status.error_message()));
    }
    co_return status;
}

const GrpcLoggingInterceptor &GrpcClients::logOf(const char *service) const
{
    return m_logs.at(service);
}

} // namespace kelvara::protocol
