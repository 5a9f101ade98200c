/*
 * Assembles the support chat from the socket client up to the bloc, so that a test can add events
 * at the top and check at the server what went over the wire. build() creates the layers from the
 * bottom up, each on the one below, and TearDown() releases them in reverse. Nothing here calls
 * build(): a derived test does so, after any setAddress(), and then uses openConnected() to get a
 * live chat. Session headers and the exported log are fields read through lambdas, so a test can
 * change them after building too.
 */
#pragma once

#include "features/support/data/support_chat_remote_source.h"
#include "features/support/data/support_chat_repository.h"
#include "features/support/data/support_http_uploads.h"
#include "features/support/data/support_socket_client.h"
#include "features/support/domain/support_image_preparation.h"
#include "features/support/state/support_chat_bloc.h"
#include "features/support/state/support_chat_follow_up.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/http/authorized_http_client.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/state_wait.h"
#include "support/support_chat_server.h"
#include "uploads/chat_uploads.h"

#include <QTest>

#include <memory>
#include <optional>

namespace kelvara::testing {

// The support chat's whole stack over the local backend's support socket and uploads, plain
// ws and http on 127.0.0.1, with the timers on a manual clock.
class SupportChatFixture : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override
    {
        server = new backend::SupportChatServer(backend.supportChat());
        server->setFlags({{QStringLiteral("webinar"), false}});
        uploads.install(backend.http());
    }

    // The socket's address; a test may point it elsewhere (the ping proxy) before building.
    QUrl address() const { return m_address ? *m_address : addresses().supportChatUrl(); }
    void setAddress(QUrl url) { m_address = std::move(url); }

    void build(support::SupportSocketSettings settings = {})
    {
        socket = std::make_unique<support::SupportChatSocketClient>(std::move(settings));
        // The socket is passed by reference and must outlive the source. Address and headers are
        // lambdas, so each call sees the current fields and not the values from build time.
        source = std::make_unique<support::SupportChatRemoteSource>(
            *socket,
            support::SupportChatEndpoint{[this] { return address(); }, [this] { return headers; }});
        http = std::make_shared<protocol::AuthorizedHttpClient>(
            QSslConfiguration::defaultConfiguration(), [this] { return headers; },
            []() -> QCoro::Task<bool> { co_return false; });
        auto webUploads = std::make_shared<support::SupportHttpUploads>(
            http, [this] { return addresses().httpBase(); });
        repository = std::make_shared<support::SupportChatRepository>(
            *source, log, webUploads,
            [this]() -> QCoro::Task<FailureOr<QString>> { co_return exportedLog; });
        // The fixture and the bloc share the repository, so tests can reach it directly while the
        // bloc works on it.
        bloc = std::make_unique<support::SupportChatBloc>(repository,
                                                          &support::prepareSupportImageOnWorker);
        followUpSupportChat(*bloc, bloc.get());
        // Registered before a test can add its first event, so notices are collected from the
        // start.
        bloc->effects(bloc.get(),
                      [this](const support::SupportChatNotice &notice) { notices.append(notice); });
    }

    void TearDown() override
    {
        // Top layer first: the bloc works on the repository, the repository on the source, and the
        // source on the socket. Dropping a lower one sooner would leave a dangling reference above
        // it. The backend stops after its clients are gone. If build() never ran, these pointers
        // are null and the resets do nothing.
        bloc.reset();
        repository.reset();
        source.reset();
        socket.reset();
        http.reset();
        BackendFixture::TearDown();
    }

    // Valid only between build() and TearDown(), since it dereferences the bloc.
    const models::SupportChatState &state() const { return bloc->state(); }

    template <class Predicate> [[nodiscard]] static bool waitFor(Predicate predicate)
    {
        // qWaitFor() keeps the event loop running, so socket traffic is handled while it polls. It
        // returns false once kStateWaitMs has passed.
        return QTest::qWaitFor(predicate, kStateWaitMs);
    }

    void openConnected()
    {
        bloc->add(models::support_chat_event::OpenChat{
            QStringLiteral("user-1"), QStringLiteral("Anna"), {}});
        // Being connected is not enough: the total must have arrived too, so that a test does not
        // start with that answer still under way. A total of 0 also counts, because only
        // has_value() is checked.
        ASSERT_TRUE(waitFor([&] {
            return state().connectionStatus == models::SupportChatConnectionStatus::connected &&
                   state().totalMessages.has_value();
        }));
    }

    [[nodiscard]] int upgrades() const { return int(server->upgrades().size()); }

    ManualClock clock;                            // before everything it times
    backend::SupportChatServer *server = nullptr; // the backend's, gone with it
    std::optional<protocol::SessionHeaders> headers =
        protocol::marketplaceSessionHeaders(QStringLiteral("access-1"), QStringLiteral("key-1"));
    protocol::InMemoryEventLogSink log;
    // Any non-empty token belongs to user-1, the id openConnected() opens the chat with. An empty
    // token gets no user.
    backend::ChatUploads uploads{[](const std::string &token) -> std::optional<std::string> {
                                     if (token.empty())
                                         return std::nullopt;
                                     return "user-1";
                                 },
                                 false};
    std::shared_ptr<protocol::AuthorizedHttpClient> http;
    // Log export fails until a test puts a text here.
    FailureOr<QString> exportedLog = failureOf(UnimplementedFailure{});
    QList<support::SupportChatNotice> notices;
    std::unique_ptr<support::SupportChatSocketClient> socket;
    std::unique_ptr<support::SupportChatRemoteSource> source;
    std::shared_ptr<support::SupportChatRepository> repository;
    std::unique_ptr<support::SupportChatBloc> bloc;

private:
    // Unset means the backend's own address.
    std::optional<QUrl> m_address;
};

} // namespace kelvara::testing
