/*
 * Builds a signed-in chat from its network calls up to a panel in a shown window, and drives it
 * from the calling thread. Calls and service feed a source, the source a repository, the
 * repository the holder's use cases, and the panel shows the holder. connectedOver() is the way
 * in: it constructs the stack, connects it and lets it settle, or gives back null. Waiting is done
 * by running the event loop, so a QApplication must exist first.
 */
#include "chat_bench_stack.h"

#include "core/texts/localization_scope.h"
#include "grpc/backend_state.h"
#include "models/chat/chat_responses.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace kelvara::bench {

namespace seed = backend::seed;

ChatStack::ChatStack(const backend::BackendAddresses &addresses)
    : m_calls(addresses, seed::aliceToken, seed::aliceValidationKey)
{
    m_error = m_calls.error();
    chat::ChatConnectionOptions options; // the shipped pacing
    options.address = [url = addresses.realtimeUrl()] { return url; };
    m_service = std::make_unique<chat::ChatCentrifugeServiceImpl>(options);
    chat::ChatUploadSettings uploads;
    uploads.mainUrl = [url = addresses.httpBase()] { return url; };
    // The source keeps working with the service made above and the repository with the source, so
    // they are built in this order; the members are declared in it too.
    m_source = std::make_unique<chat::ChatRemoteSource>(
        std::make_unique<protocol::GrpcChatCalls>(m_calls.calls()), *m_service, uploads);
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
    // The panel holds a bare pointer to the holder, which is reset below while m_window still
    // exists. Left to the window as its child, the panel would outlive the holder; deleting it
    // here also takes it off the window's list of children.
    delete m_panel;
    // Waits for the holder to disconnect while the repository and service under it are still
    // there. The service's own connection is closed last, once the holder is gone.
    QCoro::waitFor(m_holder->disconnect());
    m_holder.reset();
    QCoro::waitFor(m_service->disconnect());
}

std::unique_ptr<ChatStack> ChatStack::connectedOver(const BackendThread &backend)
{
    if (!backend.isRunning()) {
        std::fprintf(stderr, "the local backend did not start: %s\n", qPrintable(backend.error()));
        return nullptr;
    }
    auto stack = std::make_unique<ChatStack>(backend.addresses());
    // connect() is tried only on a stack built without an error, and sets the error itself when it
    // fails, so the line printed below has a reason in both cases.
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
    // Goes in through the service's event stream, so the holder takes the empty list by the path
    // of a real reply. Without a stream nothing is added and the list stays as it was.
    if (auto stream = m_service->watchEvents())
        (*stream)->add(chat::ChatStreamItem{
            models::ChatMessageResponse{models::chat_response::GetMessagesList{}}});
    QCoreApplication::processEvents();
}

bool ChatStack::connect()
{
    // Adding the event does not wait for the connection. The loop below runs pending events and
    // checks the state again until it is connected or 10 seconds have passed.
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
