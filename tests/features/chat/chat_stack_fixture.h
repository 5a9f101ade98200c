/*
 * Builds a signed-in chat stack against the loopback backend, so tests drive a real bloc and look
 * at its state, its effects and the messages the server holds. SetUp works from the bottom up:
 * clients, credentials, calls, real-time service, remote source, repository. The bloc waits until
 * a test first asks for it, which leaves time to change the room or the real-time address.
 * TearDown starts from the bloc and works back down to the servers.
 */
#pragma once

#include "base/state/failure_or_task.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/state/chat_bloc_new.h"
#include "platform/files/file_downloads.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/event_log/event_log_sink.h"
#include "realtime/chat_channels.h"
#include "support/busy_wait.h"
#include "support/fake_file_picker.h"
#include "support/fake_file_revealer.h"
#include "support/loopback_grpc_clients.h"
#include "support/realtime_fixture.h"
#include "support/state_wait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::chat {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
namespace ev = models::chat_bloc_event;
using models::ChatConnectionStatus;
using models::MessageEntity;
using models::RoomChatState;

// Alice's whole chat stack over the local backend's gRPC and real-time servers.
class ChatStackFixture : public testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the stop has to
        // be repeated here before the servers are used.
        if (HasFatalFailure())
            return;
        m_chat = chatOfRoom(seed::freeRoom);
        const auto ready = testing::setUpLoopbackClients(m_clients, addresses());
        ASSERT_TRUE(ready) << toText(ready.error()).toStdString();
        signIn(seed::aliceToken, seed::aliceValidationKey);
        m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(m_clients, m_session);
        m_service = std::make_unique<ChatCentrifugeServiceImpl>(options());
        ChatUploadSettings uploads;
        uploads.mainUrl = [this] { return addresses().httpBase(); };
        // Uploads carry Alice's token whatever signIn was last given; signIn changes the gRPC
        // headers.
        uploads.authHeaders = [] {
            return ChatUploadSettings::Headers{
                {"Authorization", QByteArray("Bearer ") + seed::aliceToken}};
        };
        ChatDownloadSettings downloads{
            .downloads = [this] { return m_downloads; },
            .reveal = [this](const QString &path) { m_revealer.reveal(path); }};
        m_source =
            std::make_unique<ChatRemoteSource>(std::make_unique<protocol::GrpcChatCalls>(*m_calls),
                                               *m_service, uploads, std::move(downloads));
        m_repository = std::make_unique<ChatRepository>(*m_source, m_log);
    }

    // Runs even when SetUp stopped early, hence the null check on the service. The bloc goes first
    // because it uses the repository and its effects land in m_effects, which as a later member
    // would otherwise be destroyed before it. The disconnect talks to the server, so it comes
    // before the base TearDown.
    void TearDown() override
    {
        m_bloc.reset();
        if (m_service)
            QCoro::waitFor(m_service->disconnect());
        m_clients.close();
        RealtimeFixture::TearDown();
    }

    ChatConnectionOptions options()
    {
        ChatConnectionOptions made;
        // Read on use and not when the options are made, so a test can point m_realtimeUrl
        // elsewhere after SetUp.
        made.address = [this] { return m_realtimeUrl.value_or(addresses().realtimeUrl()); };
        made.minDelay = 20ms;
        made.maxDelay = 100ms;
        made.timeout = 2s;
        return made;
    }

    void signIn(const char *token, const char *key)
    {
        m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(token),
                                                   QString::fromLatin1(key));
    }

    ChatBlocNew &bloc()
    {
        // Built on the first call together with its effect listener, so effects are recorded from
        // the start. The lambda returns m_room as it is at the moment of asking.
        if (!m_bloc) {
            m_bloc =
                std::make_unique<ChatBlocNew>(useCases(), [this](const auto &) { return m_room; });
            m_bloc->effects(&m_context,
                            [this](const models::RoomChatEffect &e) { m_effects.push_back(e); });
        }
        return *m_bloc;
    }

    ChatUseCases useCases()
    {
        ChatRepository &r = *m_repository;
        return {OpenChatConnectionUseCase(r), SendChatRequestUseCase(r),
                WatchChatEventsUseCase(r),    CloseChatConnectionUseCase(r),
                UploadChatImageUseCase(r),    UploadChatFileUseCase(r),
                ChatBlocNewUseCase(r),        DownloadChatAttachmentUseCase(r),
                pickChatFileWith(m_picker)};
    }

    // The use cases of the compact layouts' room chat, over the same repository.
    KitChatUseCases kitUseCases()
    {
        ChatRepository &r = *m_repository;
        return {OpenChatConnectionUseCase(r), SendChatRequestUseCase(r), WatchChatEventsUseCase(r),
                CloseChatConnectionUseCase(r), UploadChatImageUseCase(r)};
    }

    // Creates the bloc if the test has not used it yet.
    bool waitFor(const std::function<bool(const RoomChatState &)> &done)
    {
        return waitUntil([&] { return done(bloc().state()); });
    }
    static bool waitUntil(const std::function<bool()> &done) { return testing::waitSpinning(done); }

    // The assertion leaves this helper, not the test, so a caller that can't go on without a
    // connection has to check HasFatalFailure().
    void connect(bool broadcast = false)
    {
        bloc().add(ev::Connect{{}, broadcast});
        ASSERT_TRUE(waitFor([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::connected;
        }));
    }

    // Everything the server holds, as Bob sees it.
    std::vector<nlohmann::ordered_json> stored() { return server().chats().messages(m_chat); }

    // Takes the first match in list order. When none matches, the test is marked as failed but
    // goes on, with a default message in hand.
    MessageEntity messageWithText(const QString &text)
    {
        for (const MessageEntity &m : bloc().state().messages)
            if (m.text == text)
                return m;
        ADD_FAILURE() << "no message " << text.toStdString();
        return {};
    }

    int m_chat = 0;
    std::optional<QUrl> m_realtimeUrl; // the server's own when unset
    ChatRoomIdentity m_room{QString::fromLatin1(seed::freeRoom), QString::fromLatin1(seed::aliceId),
                            u"{\"displayName\":\"Alice A\"}"_s, u"{\"ownerId\":\"user-alice\"}"_s};
    QObject m_context;
    protocol::GrpcChannelClients m_clients;
    testing::SignedInSession m_session;
    std::unique_ptr<protocol::ServerErrorMapper> m_calls;
    protocol::InMemoryEventLogSink m_log;
    // Members are destroyed in reverse order of declaration: the repository, then the source it
    // was given, then the service under that. New members have to respect this order.
    std::unique_ptr<ChatCentrifugeServiceImpl> m_service;
    std::unique_ptr<ChatRemoteSource> m_source;
    std::unique_ptr<ChatRepository> m_repository;
    QTemporaryDir m_home; // the Downloads folder sits inside, nothing else does
    // Its initializer reads m_home, so it must be declared after it. filePath() joins the names
    // without creating the folder.
    std::shared_ptr<platform::FileDownloads> m_downloads =
        std::make_shared<platform::FileDownloads>(QDir(m_home.path()).filePath(u"Downloads"_s));
    testing::FakeFileRevealer m_revealer;
    std::shared_ptr<testing::FakeFilePicker> m_picker = std::make_shared<testing::FakeFilePicker>();
    std::unique_ptr<ChatBlocNew> m_bloc;
    std::vector<models::RoomChatEffect> m_effects;
};

} // namespace kelvara::chat
