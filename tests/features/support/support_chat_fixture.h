#pragma once

#include "features/support/data/support_chat_remote_source.h"
#include "features/support/data/support_chat_repository.h"
#include "features/support/data/support_socket_client.h"
#include "features/support/domain/support_image_preparation.h"
#include "features/support/state/support_chat_bloc.h"
#include "features/support/state/support_chat_follow_up.h"
#include "protocol/event_log/event_log_sink.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/state_wait.h"
#include "support/support_chat_server.h"

#include <QTest>

#include <memory>
#include <optional>

namespace kelvara::testing {

// Stands in for the web endpoints' uploads: records what went and answers addresses.
class RecordingSupportUploads final : public support::SupportUploads {
public:
    struct Call {
        QString fileName;
        QByteArray bytes;
        QString requestId;
    };

    QCoro::Task<FailureOr<QString>> uploadImage(QByteArray jpeg, QString fileName) override
    {
        images.append({fileName, jpeg, {}});
        if (failImages)
            co_return failureOf(ServerErrorFailure{});
        co_return QStringLiteral("https://files.test/") + fileName;
    }
    QCoro::Task<FailureOr<support::UploadedLogFile>> uploadLogFile(QString path,
                                                                   QString requestId) override
    {
        QFile file(path);
        const bool opened = file.open(QIODevice::ReadOnly);
        logs.append({path, opened ? file.readAll() : QByteArray(), requestId});
        co_return support::UploadedLogFile{.url = QStringLiteral("https://files.test/log.txt")};
    }

    QList<Call> images;
    QList<Call> logs;
    bool failImages = false;
};

// The support chat's whole stack over the local backend's support socket, plain ws on
// 127.0.0.1, with the timers on a manual clock.
class SupportChatFixture : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override
    {
        server = new backend::SupportChatServer(backend.supportChat());
        server->setFlags({{QStringLiteral("webinar"), false}});
    }

    // The socket's address; a test may point it elsewhere (the ping proxy) before building.
    QUrl address() const { return m_address ? *m_address : addresses().supportChatUrl(); }
    void setAddress(QUrl url) { m_address = std::move(url); }

    void build(support::SupportSocketSettings settings = {})
    {
        socket = std::make_unique<support::SupportChatSocketClient>(std::move(settings));
        source = std::make_unique<support::SupportChatRemoteSource>(
            *socket,
            support::SupportChatEndpoint{[this] { return address(); }, [this] { return headers; }});
        repository = std::make_shared<support::SupportChatRepository>(
            *source, log, uploads,
            [this]() -> QCoro::Task<FailureOr<QString>> { co_return exportedLog; });
        bloc = std::make_unique<support::SupportChatBloc>(repository,
                                                          &support::prepareSupportImageOnWorker);
        followUpSupportChat(*bloc, bloc.get());
        bloc->effects(bloc.get(),
                      [this](const support::SupportChatNotice &notice) { notices.append(notice); });
    }

    void TearDown() override
    {
        bloc.reset();
        repository.reset();
        source.reset();
        socket.reset();
        BackendFixture::TearDown();
    }

    const models::SupportChatState &state() const { return bloc->state(); }

    template <class Predicate> [[nodiscard]] static bool waitFor(Predicate predicate)
    {
        return QTest::qWaitFor(predicate, kStateWaitMs);
    }

    void openConnected()
    {
        bloc->add(models::support_chat_event::OpenChat{
            QStringLiteral("user-1"), QStringLiteral("Anna"), {}});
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
    std::shared_ptr<RecordingSupportUploads> uploads = std::make_shared<RecordingSupportUploads>();
    FailureOr<QString> exportedLog = failureOf(UnimplementedFailure{});
    QList<support::SupportChatNotice> notices;
    std::unique_ptr<support::SupportChatSocketClient> socket;
    std::unique_ptr<support::SupportChatRemoteSource> source;
    std::shared_ptr<support::SupportChatRepository> repository;
    std::unique_ptr<support::SupportChatBloc> bloc;

private:
    std::optional<QUrl> m_address;
};

} // namespace kelvara::testing
