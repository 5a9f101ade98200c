/*
 * Runs unary gRPC calls for coroutines over stubs that are made on demand. createGrpcClients only
 * stores the settings and must come before the first invoke, which creates the channels, adds the
 * session metadata, starts the call and waits for its completion. Each waiting call is listed in
 * inFlight, which lets close cancel it and tells when the channels are idle. When the last call
 * ends a timer starts, and the channels are released if nothing is running when it fires; the next
 * call makes them again.
 */
#include "protocol/backend/grpc/grpc_channel_clients.h"

#include "protocol/backend/grpc/call_log.h"
#include "protocol/backend/grpc/channel_factory.h"

#include "protocol/backend/grpc/grpc_stubs.h"

#include <grpcpp/channel.h>

#include <google/protobuf/message.h>

#include <QObject>
#include <QTimer>

#include <map>
#include <utility>

namespace kelvara::protocol {
namespace {

// The call's own metadata with the session's on top, written into the context; returned for
// the call log.
CallMetadata mergeSessionMetadata(const GrpcAuthInterceptor &session,
                                  const CallMetadata &callMetadata, grpc::ClientContext &context)
{
    // Must run before the call starts, since metadata added to a context later is not sent.
    CallMetadata merged = callMetadata;
    if (session.metadata())
        merged.insert(*session.metadata());
    for (auto it = merged.cbegin(); it != merged.cend(); ++it)
        context.AddMetadata(it.key().toStdString(), it.value().toStdString());
    return merged;
}

} // namespace

struct GrpcChannelClients::State {
    // Shared with the calls in flight: a new set-up may replace the logs under them.
    [[nodiscard]] std::shared_ptr<const GrpcLoggingInterceptor> logOf(const char *service) const
    {
        // at throws for an unknown name, so a descriptor's service must be one of the names
        // createGrpcClients enters.
        return logs.at(service);
    }

    GrpcCallSettings settings;
    std::chrono::milliseconds timeout{0};
    core::ServerConfig config;
    bool configured = false;
    std::unique_ptr<QTimer> idleRelease;
    // Context object of the idle timer's connection, and the target of hop. It is declared before
    // hop, whose initialiser uses it.
    std::unique_ptr<QObject> hopTarget = std::make_unique<QObject>();
    std::shared_ptr<UiThreadHop> hop = std::make_shared<UiThreadHop>(hopTarget.get());
    // Keyed by the address of the context in invoke's frame, which is unique while the call runs.
    std::map<grpc::ClientContext *, std::shared_ptr<UnaryCompletion>> inFlight;
    // Set by close and cleared nowhere here, so later calls are answered CANCELLED even after a
    // new set-up.
    bool closing = false;
    Stubs stubs;
    // One per stub, by service name.
    std::map<std::string, std::shared_ptr<const GrpcLoggingInterceptor>> logs;

    void makeChannels();
    void releaseChannels();
    void releaseWhenIdle();
};

GrpcChannelClients::GrpcChannelClients()
    : m_ownInterceptor(std::make_unique<GrpcAuthInterceptor>())
    , m_authInterceptor(m_ownInterceptor.get())
    , m_state(std::make_unique<State>())
{
}

// The session is kept by pointer and must outlive this object; m_ownInterceptor stays null.
GrpcChannelClients::GrpcChannelClients(GrpcAuthInterceptor &session)
    : m_authInterceptor(&session)
    , m_state(std::make_unique<State>())
{
}

GrpcChannelClients::~GrpcChannelClients()
{
    close();
}

bool GrpcChannelClients::isReady() const
{
    return m_state->configured;
}

bool GrpcChannelClients::hasChannels() const
{
    // One stub answers for all six, because makeChannels and releaseChannels treat them together.
    return m_state->stubs.authService != nullptr;
}

void GrpcChannelClients::close()
{
    // Every caller resumes here, while what its frame uses is still there. gRPC answers a
    // cancel at once; a call it has not answered in time keeps its frame, which holds what
    // gRPC may still use.
    m_state->closing = true;
    // closing is already set at this point, so a caller that resumes below and tries another call
    // is refused at once.
    m_state->hop->close();
    // Moved out first, because each resumed invoke erases its own entry and would otherwise change
    // the map during the loop.
    const auto calls = std::exchange(m_state->inFlight, {});
    for (const auto &[context, completion] : calls)
        context->TryCancel();
    // One deadline for all calls together: ten slow calls still wait about two seconds, not
    // twenty.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const auto &[context, completion] : calls) {
        if (completion->waitUntilSettled(until))
            completion->resume();
    }
    m_state->releaseChannels();
}

void GrpcChannelClients::createGrpcClients(const core::ServerConfig &config,
                                           GrpcCallSettings settings)
{
    State &state = *m_state;
    // Drops stubs of an earlier configuration, so that the next invoke builds channels from the
    // new one.
    state.releaseChannels();
    state.settings = std::move(settings);
    state.config = config;
    // A negative timeout becomes 0, which invoke takes as no deadline.
    state.timeout = std::chrono::milliseconds(std::max(config.timeoutMilliseconds, 0));
    // One host refused by channelAllowed makes the whole set not ready.
    state.configured = true;
    for (const QString &host :
         {config.userServiceHost, config.roomServiceHost, config.roomManagerHost,
          config.roomHistoryService, config.pollServiceHost})
        state.configured = state.configured && channelAllowed(host, state.settings.security);
    // emplace keeps an existing entry, so without this the logs would go on using the old sink.
    state.logs.clear();
    for (const char *service : {"AuthService", "ChatService", "RoomService", "RoomManagerService",
                                "UserRoomHistoryService", "PollService"})
        state.logs.emplace(service, std::make_shared<GrpcLoggingInterceptor>(state.settings.log));
}

void GrpcChannelClients::State::makeChannels()
{
    const auto make = [this](auto &field, const QString &host, int port) {
        using Service = typename std::remove_reference_t<decltype(field)>::element_type;
        auto made = makeChannel(host, port, settings.security, settings.trustedRootsPem);
        field = made ? std::make_unique<Service>(made) : nullptr;
    };
    make(stubs.authService, config.userServiceHost, config.userServicePort);
    // Same host and port as authService, but a channel of its own.
    make(stubs.chatService, config.userServiceHost, config.userServicePort);
    make(stubs.roomService, config.roomServiceHost, config.roomServicePort);
    make(stubs.roomManagerService, config.roomManagerHost, config.roomManagerPort);
    make(stubs.userRoomHistoryService, config.roomHistoryService, config.roomHistoryServicePort);
    make(stubs.pollService, config.pollServiceHost, config.pollServicePort);
}

void GrpcChannelClients::State::releaseChannels()
{
    stubs = {};
}

void GrpcChannelClients::State::releaseWhenIdle()
{
    if (!idleRelease) {
        idleRelease = std::make_unique<QTimer>();
        idleRelease->setSingleShot(true);
        // Starting a call does not stop the timer, so it may fire during one; the channels then
        // stay, and the end of the last call starts it again.
        QObject::connect(idleRelease.get(), &QTimer::timeout, hopTarget.get(), [this] {
            if (inFlight.empty())
                releaseChannels();
        });
    }
    // Starting a running timer restarts it, so the time counts from the latest moment the calls
    // ran out.
    idleRelease->start(settings.idleRelease);
}

QCoro::Task<grpc::Status> GrpcChannelClients::invoke(const RpcDescriptor &method,
                                                     const google::protobuf::Message &request,
                                                     google::protobuf::Message &response)
{
    State &state = *m_state;
    if (!isReady())
        co_return grpc::Status(grpc::StatusCode::FAILED_PRECONDITION,
                               "GrpcClients: the stubs are not created yet");
    if (state.closing)
        co_return grpc::Status(grpc::StatusCode::CANCELLED, "GrpcClients: closed");
    // True for the first call and again after an idle release.
    if (!hasChannels())
        state.makeChannels();
    // In this frame, which gRPC's completion never outlives: the context holds the channel,
    // and a channel let go on a gRPC thread can take that thread's completion queue with it.
    grpc::ClientContext context;
    // Handed to the caller on success only.
    const std::unique_ptr<google::protobuf::Message> received(response.New());
    if (state.timeout.count() > 0)
        context.set_deadline(std::chrono::system_clock::now() + state.timeout);
    const CallMetadata metadata = mergeSessionMetadata(*m_authInterceptor, {}, context);
    const auto log = state.logOf(method.service);
    log->logRequest(metadata, method.path, request);

    UnaryAwaiter awaiter(state.hop, [&](const UnaryAwaiter::Done &done) {
        // A start that returns false has begun no call, so done is called here; otherwise the
        // await below would never end.
        if (!method.start(state.stubs, &context, &request, received.get(), done))
            done(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "GrpcClients: no stub"));
    });
    // Entered before the wait, so close can find the call.
    state.inFlight.emplace(&context, awaiter.completion());
    grpc::Status status = co_await awaiter;
    // After close the map is already empty and this does nothing.
    state.inFlight.erase(&context);
    if (state.inFlight.empty() && !state.closing)
        state.releaseWhenIdle();

    if (status.ok()) {
        // Logged before the swap, after which received holds the caller's former content.
        log->logResponse(method.path, *received);
        // Exchanges the contents without a deep copy on the heap; on failure the caller's response
        // stays as it was.
        response.GetReflection()->Swap(&response, received.get());
    } else {
        log->logError(QString::fromStdString(status.error_message()));
    }
    co_return status;
}

} // namespace kelvara::protocol
