#include "chat_bench_stack.h"

#include "core/texts/localization_scope.h"
#include "grpc/backend_state.h"
#include "grpc/default_grpc_services.h"
#include "models/chat/chat_responses.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/grpc/session_authority.h"
#include "realtime/realtime_server.h"
#include "realtime/realtime_tokens.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace kelvara::bench {

namespace seed = backend::seed;

void useOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

ChatBackendThread::ChatBackendThread()
{
    m_thread.setObjectName(u"backend"_s);
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            backend::LocalBackend::Options options;
            options.tls = false;
            auto made = backend::LocalBackend::create(options);
            if (!made) {
                m_error = made.error();
                return;
            }
            m_backend = std::move(*made);
            m_state = backend::addDefaultGrpcServices(*m_backend).state;
            m_server = std::make_unique<backend::RealtimeServer>(m_backend->realtime(), m_state);
            auto started = m_backend->start();
            if (!started)
                m_error = started.error();
            else
                m_addresses = *started;
        },
        Qt::BlockingQueuedConnection);
}

ChatBackendThread::~ChatBackendThread()
{
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server.reset();
            if (m_backend)
                m_backend->stop();
            m_backend.reset();
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ChatBackendThread::onServerThread(const std::function<void(backend::RealtimeServer &)> &work)
{
    QMetaObject::invokeMethod(
        m_context, [&] { work(*m_server); }, Qt::BlockingQueuedConnection);
}

int ChatBackendThread::chatOfRoom(const std::string &roomId)
{
    std::scoped_lock lock(m_state->mutex);
    return m_state->chatOfRoom(roomId).id;
}

std::string ChatBackendThread::connectionToken(const std::string &user)
{
    std::scoped_lock lock(m_state->mutex);
    return backend::signRealtimeToken(m_state->realtimeTokens.secret, user, {}, 1h);
}

std::string ChatBackendThread::subscriptionToken(const std::string &user,
                                                 const std::string &channel)
{
    std::scoped_lock lock(m_state->mutex);
    return backend::signRealtimeToken(m_state->realtimeTokens.secret, user, channel, 1h);
}

// Signed in for good: the benchmarks' calls never meet an expired token.
class ChatStack::Session final : public protocol::SessionAuthority {
public:
    SessionKind sessionKind() const override { return SessionKind::Marketplace; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{false, {}}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

ChatStack::ChatStack(const backend::BackendAddresses &addresses)
    : m_addresses(addresses)
    , m_session(std::make_unique<Session>())
{
    core::ServerConfig config;
    config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
        config.roomHistoryService = config.pollServiceHost = addresses.host;
    config.userServicePort = config.roomServicePort = config.roomManagerPort =
        config.roomHistoryServicePort = config.pollServicePort = addresses.grpcPort;
    config.timeoutMilliseconds = 10'000;
    protocol::GrpcCallSettings settings;
    settings.security = protocol::ChannelSecurity::PlainLoopback;
    const auto ready = QCoro::waitFor(protocol::setUpBackendClients(m_clients, config, settings));
    if (!ready)
        m_error = toText(ready.error());
    m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(seed::aliceToken),
                                               QString::fromLatin1(seed::aliceValidationKey));
    m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(m_clients, *m_session);
    chat::ChatConnectionOptions options; // the shipped pacing
    options.address = [url = addresses.realtimeUrl()] { return url; };
    m_service = std::make_unique<chat::ChatCentrifugeServiceImpl>(options);
    chat::ChatUploadSettings uploads;
    uploads.mainUrl = [url = addresses.httpBase()] { return url; };
    m_source = std::make_unique<chat::ChatRemoteSource>(
        std::make_unique<protocol::GrpcChatCalls>(*m_calls), *m_service, uploads);
    m_repository = std::make_unique<chat::ChatRepository>(*m_source, m_log);
    chat::ChatRepository &r = *m_repository;
    m_room = {QString::fromLatin1(seed::freeRoom), QString::fromLatin1(seed::aliceId),
              u"{\"displayName\":\"Alice A\"}"_s, u"{\"ownerId\":\"user-alice\"}"_s};
    m_holder = std::make_unique<chat::ChatBlocNew>(
        chat::ChatUseCases{chat::OpenChatConnectionUseCase(r), chat::SendChatRequestUseCase(r),
                           chat::WatchChatEventsUseCase(r), chat::CloseChatConnectionUseCase(r),
                           chat::UploadChatImageUseCase(r), chat::UploadChatFileUseCase(r),
                           chat::ChatBlocNewUseCase(r), chat::DownloadChatAttachmentUseCase(r)},
        [this](const auto &) { return m_room; });

    ui::ThemeScope::install(&m_window, ui::ThemeExtensions::dark());
    new LocalizationScope(&m_window, LocalizedTexts(Language::en));
    m_window.resize(chat::MeetingChatPanel::kWidth, 800);
    m_panel = new chat::MeetingChatPanel({.chat = m_holder.get()}, &m_window);
    m_panel->setGeometry(0, 0, chat::MeetingChatPanel::kWidth, 800);
    m_window.show();
    if (!QTest::qWaitForWindowExposed(&m_window))
        m_error = u"the panel's window was not shown"_s;
}

ChatStack::~ChatStack()
{
    delete m_panel;
    QCoro::waitFor(m_holder->disconnect());
    m_holder.reset();
    QCoro::waitFor(m_service->disconnect());
    m_clients.close();
}

std::unique_ptr<ChatStack> ChatStack::connectedOver(const ChatBackendThread &backend)
{
    if (!backend.isRunning()) {
        std::fprintf(stderr, "the local backend did not start: %s\n", qPrintable(backend.error()));
        return nullptr;
    }
    auto stack = std::make_unique<ChatStack>(backend.addresses());
    if (!stack->error().isEmpty() || !stack->connect()) {
        std::fprintf(stderr, "%s\n", qPrintable(stack->error()));
        return nullptr;
    }
    // The history reply of the connect lands before anything is measured.
    QTest::qWait(500);
    return stack;
}

void ChatStack::emptyList()
{
    if (auto stream = m_service->watchEvents())
        (*stream)->add(chat::ChatStreamItem{
            models::ChatMessageResponse{models::chat_response::GetMessagesList{}}});
    QCoreApplication::processEvents();
}

bool ChatStack::connect()
{
    m_holder->add(models::chat_bloc_event::Connect{{}, false});
    const bool connected = QTest::qWaitFor(
        [&] {
            return m_holder->state().connectionStatus == models::ChatConnectionStatus::connected;
        },
        10'000);
    if (!connected)
        m_error = u"the chat did not connect"_s;
    return connected;
}

} // namespace kelvara::bench
