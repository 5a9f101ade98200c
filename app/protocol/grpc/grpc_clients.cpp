#include "protocol/grpc/grpc_clients.h"

#include <grpcpp/channel.h>

#include <google/protobuf/message.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(grpcClientsLog, "kelvara.grpc")

namespace kelvara::protocol {

GrpcClients::GrpcClients() = default;

GrpcClients::~GrpcClients()
{
    m_hop->close();
    for (grpc::ClientContext *context : m_inFlight)
        context->TryCancel();
    waitForHandlersThenRelease();
}

void GrpcClients::createGrpcClients(const core::ServerConfig &config, GrpcCallSettings settings)
{
    waitForHandlersThenRelease();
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

void GrpcClients::waitForHandlersThenRelease()
{
    // A cancelled or finished call lets go of its handler within microseconds; a handler
    // still held after this is left its channels for good rather than risk the queue.
    if (!m_handlers->waitForNone(std::chrono::seconds(2))) {
        qCWarning(grpcClientsLog) << "gRPC completion handlers still held; channels kept";
        // Left alive on purpose: their channels may be what a late handler still reaches.
        static_cast<void>(m_authService.release());
        static_cast<void>(m_chatService.release());
        static_cast<void>(m_roomService.release());
        static_cast<void>(m_roomManagerService.release());
        static_cast<void>(m_userRoomHistoryService.release());
        static_cast<void>(m_pollService.release());
        return;
    }
    releaseChannels();
}

void GrpcClients::releaseWhenIdle()
{
    if (!m_idleRelease) {
        m_idleRelease = std::make_unique<QTimer>();
        m_idleRelease->setSingleShot(true);
        QObject::connect(m_idleRelease.get(), &QTimer::timeout, m_hopTarget.get(), [this] {
            if (!m_inFlight.empty())
                return;
            if (m_handlers->none())
                releaseChannels();
            else
                m_idleRelease->start(m_settings.idleRelease);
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
    if (!hasChannels())
        makeChannels();
    // Owned by the completion too: it outlives this frame if the caller is gone.
    struct InFlight {
        grpc::ClientContext context;
        std::unique_ptr<google::protobuf::Message> request;
        std::unique_ptr<google::protobuf::Message> response;
    };
    auto state = std::make_shared<InFlight>();
    state->request.reset(request.New());
    state->request->CopyFrom(request);
    state->response.reset(response.New());
    if (m_timeout.count() > 0)
        state->context.set_deadline(std::chrono::system_clock::now() + m_timeout);
    const CallMetadata metadata = m_authInterceptor.mergeSessionMetadata({}, state->context);
    const GrpcLoggingInterceptor &log = logOf(method.service);
    log.logRequest(metadata, method.path, *state->request);

    // The handler keeps the call's state (and with it the channel) until gRPC lets go of
    // it; the state is released before the hold, so a counted-out handler owns nothing.
    struct Handler {
        Handler(std::shared_ptr<CompletionHandlers> handlers, std::shared_ptr<InFlight> call)
            : hold(std::move(handlers))
            , state(std::move(call))
        {
        }
        CompletionHandlers::Hold hold;
        std::shared_ptr<InFlight> state;
    };
    // Named, not a temporary inside co_await: g++ 12 mishandles those.
    UnaryAwaiter awaiter(m_hop, [this, descriptor = &method, state](UnaryAwaiter::Done done) {
        auto handler = std::make_shared<Handler>(m_handlers, state);
        const bool started =
            descriptor->start(*this, &state->context, state->request.get(), state->response.get(),
                              [handler, done](grpc::Status result) { done(std::move(result)); });
        if (!started)
            done(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "GrpcClients: no stub"));
    });
    m_inFlight.insert(&state->context);
    grpc::Status status = co_await awaiter;
    m_inFlight.erase(&state->context);
    if (m_inFlight.empty())
        releaseWhenIdle();

    if (status.ok()) {
        log.logResponse(method.path, *state->response);
        response.GetReflection()->Swap(&response, state->response.get());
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
