#pragma once

#include "core/database/local_database.h"
#include "core/storage/json_box.h"
#include "core/storage/serial_worker.h"
#include "features/meeting_session/data/background_files.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/meeting_session/watched_media_engine.h"
#include "protocol/backend/account/grpc_background_calls.h"
#include "protocol_fixture.h"
#include "support/backend_calls.h"
#include "support/state_wait.h"
#include "support_media/in_process_background_filter.h"
#include "uploads/background_images.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kelvara::testing {

// The virtual backgrounds over the local backend (signed in as Alice): the seeded list with
// its images on the backend's HTTP server, the uploads, the database and the preferences in a
// temporary folder, and an engine whose filter keeps the commands it was given.
class BackgroundsFixture : public ProtocolFixture {
protected:
    static constexpr const char *kGetBackgrounds = "/kelvara.v1.AuthService/GetBackgrounds";
    static constexpr const char *kDeleteBackground = "/kelvara.v1.AuthService/DeleteBackground";
    static constexpr const char *kUpdateSelected =
        "/kelvara.v1.AuthService/UpdateSelectedBackground";

    void configure(backend::LocalBackend &backend) override
    {
        ProtocolFixture::configure(backend);
        images = std::make_unique<backend::BackgroundImages>(
            [this](const std::string &token) -> std::optional<std::string> {
                std::scoped_lock lock(state().mutex);
                const auto *user = state().userByToken(token);
                return user ? std::optional(user->id) : std::nullopt;
            },
            state());
        images->install(backend.http());
    }

    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        {
            std::scoped_lock lock(state().mutex);
            state().webBase =
                addresses().httpBase().toString(QUrl::StripTrailingSlash).toStdString();
        }
        ASSERT_TRUE(folder.isValid());
        engine->setBackgroundFilter(filter);
        openStores();
    }

    void TearDown() override
    {
        closeCalls();
        closeStores();
        ProtocolFixture::TearDown();
    }

    // The stores of a new process over the same folder.
    void restart()
    {
        closeStores();
        openStores();
    }

    std::unique_ptr<room::VirtualBackgroundBloc> makeBloc(room::BackgroundFilePicker pick = {})
    {
        if (!pick)
            pick = [this]() -> QCoro::Task<std::optional<models::PickedFile>> {
                ++picks;
                co_return picked;
            };
        auto source =
            [engine = engine]() -> QCoro::Task<platform::media::MediaResultOf<
                                    platform::media::Shared<platform::media::MediaEngine>>> {
            co_return platform::media::Shared<platform::media::MediaEngine>{engine};
        };
        return std::make_unique<room::VirtualBackgroundBloc>(
            room::BackgroundUseCases{room::GetBackgroundsUseCase(*repository),
                                     room::UpdateBackgroundUseCase(*repository),
                                     room::DeleteBackgroundUseCase(*repository),
                                     room::UploadBackgroundUseCase(*repository),
                                     room::DownloadBackgroundUseCase(*repository),
                                     room::GetSelectedBackgroundUseCase(*repository)},
            source, std::move(pick), std::chrono::milliseconds(50));
    }

    // A file of `size` bytes in the test folder, as the picker would hand it over.
    models::PickedFile fileOf(const QString &name, qint64 size)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return {path, size};
    }

    // Replaces the backend's list with `count` own backgrounds.
    void seedOwnBackgrounds(int count)
    {
        std::scoped_lock lock(state().mutex);
        state().backgrounds.clear();
        for (int id = 1; id <= count; ++id) {
            auto &background = state().backgrounds.emplace_back();
            background.set_id(100 + id);
            background.set_url("/backgrounds/1.png");
        }
    }

    // Whether the image of the background is in the local table.
    bool isStored(qint64 id)
    {
        const auto bytes = QCoro::waitFor(table->bytesOf(QString::number(id)));
        return bytes && bytes->has_value();
    }

    static bool waitUntil(const std::function<bool()> &done,
                          int ms = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor(done, ms);
    }

    // Background 2 of the seeded list: an own picture on the backend's HTTP server.
    core::BackgroundEntity seededImage() const
    {
        core::BackgroundEntity entity;
        entity.id = 2;
        entity.url = addresses().httpBase().toString(QUrl::StripTrailingSlash) +
                     QStringLiteral("/backgrounds/2.png");
        return entity;
    }

    QSslConfiguration trustingTls() const
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        return tls;
    }

    QTemporaryDir folder;
    std::unique_ptr<backend::BackgroundImages> images;
    std::shared_ptr<platform::media::InProcessBackgroundFilter> filter =
        std::make_shared<platform::media::InProcessBackgroundFilter>(true);
    std::shared_ptr<WatchedMediaEngine> engine = std::make_shared<WatchedMediaEngine>();
    std::shared_ptr<core::SerialWorker> worker =
        std::make_shared<core::SerialWorker>(QStringLiteral("state"));
    std::shared_ptr<core::LocalDatabase> database;
    std::unique_ptr<core::DownloadedBackgroundsTableAccess> table;
    std::shared_ptr<core::KeyValueCache> cache;
    std::unique_ptr<room::LocalBackgroundStore> local;
    std::unique_ptr<room::BackgroundsApiClient> api;
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<room::VirtualBackgroundRepository> repository;
    std::optional<models::PickedFile> picked;
    int picks = 0;

private:
    void openStores()
    {
        database = std::make_shared<core::LocalDatabase>(
            folder.filePath(QString::fromLatin1(core::LocalDatabase::kFileName)));
        table = std::make_unique<core::DownloadedBackgroundsTableAccess>(database);
        auto box = QCoro::waitFor(
            core::JsonBox::open(worker, folder.path(), QStringLiteral("preferences")));
        ASSERT_TRUE(box.has_value());
        cache = std::make_shared<core::KeyValueCache>(*box);
        local = std::make_unique<room::LocalBackgroundStore>(*table, *cache);
        api = std::make_unique<room::BackgroundsApiClient>(
            std::make_unique<protocol::GrpcBackgroundCalls>(calls()), addresses().httpBase(),
            std::make_shared<protocol::AuthorizedHttpClient>(
                trustingTls(),
                [] {
                    return protocol::guestSessionHeaders(
                        QString::fromLatin1(backend::seed::aliceToken));
                },
                []() -> QCoro::Task<bool> { co_return false; }));
        repository = std::make_unique<room::VirtualBackgroundRepository>(*local, *api, log);
    }

    void closeStores()
    {
        repository.reset();
        api.reset();
        local.reset();
        cache.reset();
        table.reset();
        if (database)
            database->close();
        database.reset();
    }
};

} // namespace kelvara::testing
