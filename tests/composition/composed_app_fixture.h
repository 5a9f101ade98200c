#pragma once

// The composed application offscreen against the local backend: the composition root, the
// splash gate and the real screens, restarted over the same folders and keychain.

#include "composition/composition_root.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/process_backend_module.h"
#include "composition/root_holders.h"
#include "composition/wiring_app_session.h"
#include "composition/wiring_backend_set_up.h"
#include "core/config/app_start_bloc.h"
#include "core/config/core_assets.h"
#include "core/holders/app_storages.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/release_notes/release_notes_repository.h"
#include "core/routing/meeting_link.h"
#include "core/routing/router.h"
#include "core/startup/splash_gate.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "core/texts/localization_scope.h"
#include "features/profile/ui/account_button.h"
#include "features/profile/ui/profile_page.h"
#include "marketplace/sign_in_services.h"
#include "platform/media/media_engine_loader.h"
#include "platform/secure_store/memory_secure_store.h"
#include "protocol/backend/grpc_backend_module.h"
#include "support/backend_fixture.h"
#include "support/find_child.h"
#include "support/input_steps.h"
#include "support/state_wait.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/pages/splash_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace kelvara::testing {

using namespace Qt::StringLiterals;

class ComposedApp : public BackendFixture {
protected:
    static constexpr char kPhone[] = "79001234567";

    void configure(backend::LocalBackend &backend) override
    {
        m_services = backend::addSignInServices(backend, useTls());
    }

    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_home.isValid());
        qputenv("KELVARA_CA_FILE", addresses().caCertificatePath.toLocal8Bit());
        writeNetworkConfig();
        // As a local run gives it: the start step reads the sign-in address from it too.
        qputenv("KELVARA_NETWORK_CONFIG", m_configFile.toLocal8Bit());
        // The shipped notes count as seen: their dialog would cover the home these tests use.
        ASSERT_NO_FATAL_FAILURE(seeTheShippedNotes());
    }

    void TearDown() override
    {
        stop();
        qunsetenv("KELVARA_NETWORK_CONFIG");
        BackendFixture::TearDown();
    }

    // One start of the program: the stores of the last one, the screens from the splash on.
    // `link` reaches the router before the configuration is loaded, as the program's start
    // hands over its command line.
    void start(std::optional<core::MeetingLink> link = std::nullopt)
    {
        core::initCoreAssets(); // the shipped release notes
        m_locator = std::make_unique<core::ServiceLocator>();
        auto storage = QCoro::waitFor(
            core::PersistedStateStorage::build(m_worker, m_folders.applicationData()));
        ASSERT_TRUE(storage.has_value());
        m_locator->addInstance(*storage);
        // What the keychain keeps between two starts; the real keychain has tests of its own.
        m_locator->addInstance<platform::SecureStore>(m_secrets);
        // The program's media engine module, on test devices rather than this machine's.
        m_locator->addInstance(std::make_shared<composition::ProcessMediaEngine>(
            [] { return platform::media::loadMediaEngine({.syntheticSources = true}); }));
        // The backend this program links, in place of the module the program opens (one
        // process holds one copy of the generated wire).
        m_locator->addInstance(std::make_shared<composition::ProcessBackendModule>(
            []() -> QCoro::Task<FailureOr<const protocol::BackendModule *>> {
                co_return &protocol::grpcBackendModule();
            }));
        composition::Registrar registrar(*m_locator);
        ASSERT_TRUE(QCoro::waitFor(composition::registerServices(registrar, m_folders)));
        composition::provideRootHolders(*m_locator);
        m_router =
            std::make_shared<core::Router>(m_locator->locate<core::PendingNavigationHolder>());
        m_locator->addInstance(m_router);
        m_router->setPageFactory(u"splash"_s,
                                 [](const core::RouteState &) { return new ui::SplashPage; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1280, 800);
        m_router->view()->setParent(m_window.get());
        m_router->view()->resize(m_window->size());
        m_router->start();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        if (link)
            m_router->go(core::meetingLinkLocation(*link));
        m_bloc = std::make_shared<core::AppStartBloc>(*m_locator, m_configFile);
        m_gate = std::make_unique<core::SplashGate>(
            *m_bloc, *m_router, *m_locator->locate<core::BackendClientsSetUp>(),
            [this](core::Router &router) { composition::leaveSplash(*m_locator, router); },
            [](const Failure &failure) { ADD_FAILURE() << kelvaraText(failure).toStdString(); });
        m_bloc->add(core::AppStartLoad{});
    }

    // The end of that program: the keychain and the stores are written out first.
    void stop()
    {
        if (!m_locator)
            return;
        if (m_locator->isRegistered<composition::AppSession>())
            QCoro::waitFor(session().cubit->secretsFlushed());
        // The preference writes still queued land before the stores go: the key-value cache
        // does not outlive its own writes.
        QTest::qWait(300);
        m_gate.reset();
        m_bloc.reset();
        m_window.reset(); // the router's view and its pages
        composition::closeBackendCalls(*m_locator);
        core::closeAppStorages(*m_locator);
        m_router.reset();
        m_locator.reset();
    }

    composition::AppSession &session() { return *m_locator->locate<composition::AppSession>(); }

    QString routeName() const { return m_router->current().match.route->name; }
    bool waitForRoute(const char *name, int ms = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return routeName() == QLatin1StringView(name); }, ms);
    }
    template <class W = QWidget> W *find(const char *name) const
    {
        return m_window->findChild<W *>(QString::fromLatin1(name));
    }
    void click(const char *name) { clickNamed(find(name), name); }
    void type(const char *name, const QString &text)
    {
        typeNamed(find<QLineEdit>(name), name, text);
    }
    // Through the account menu to the profile page, with the menu's and the panel's animations
    // done.
    void openProfile()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return session().users->state().user.has_value(); }, 5000));
        auto *account = window().findChild<profile::AccountButton *>();
        ASSERT_NE(account, nullptr);
        QTest::mouseClick(account, Qt::LeftButton, {}, account->rect().center());
        ASSERT_TRUE(account->isPopupShown());
        account->popup()->finishAnimations();
        ASSERT_NO_FATAL_FAILURE(click("editProfile"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window().findChild<profile::ProfilePage *>() != nullptr; }, 2000));
        auto *panel = window().findChild<ui::AnchoredPopup *>();
        ASSERT_NE(panel, nullptr);
        panel->finishAnimations();
    }
    bool homeShellShown()
    {
        return QTest::qWaitFor([&] { return find("homeShell") != nullptr; }, 5000);
    }
    // Anna's account on the backend, the app started and signed in to her home.
    void startSignedInAsAnna()
    {
        kelvara::v1::GetUserInfoResponse anna;
        anna.set_displayname("Anna");
        anna.set_phone(kPhone);
        services().accounts->addAccount(kPhone, anna);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInByPhoneAndCode());
    }
    // From the name entry, through the marketplace's phone and code, to the home shell.
    void signInByPhoneAndCode()
    {
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("signIn"));
        ASSERT_TRUE(waitForRoute("zqAuth"));
        ASSERT_NO_FATAL_FAILURE(type("phone", u"9001234567"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        ASSERT_NO_FATAL_FAILURE(click("proceed"));
        ASSERT_TRUE(waitForRoute("confirmation"));
        ASSERT_NO_FATAL_FAILURE(type(
            "code",
            QString::fromStdString(services().marketplace.codeFor(kPhone).value_or("000000"))));
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
    }
    void signOutFromTheAccountPopup()
    {
        auto *account = m_window->findChild<profile::AccountButton *>();
        ASSERT_NE(account, nullptr);
        QTest::mouseClick(account, Qt::LeftButton, {}, account->rect().center());
        ASSERT_TRUE(account->isPopupShown());
        account->popup()->finishAnimations();
        ASSERT_NO_FATAL_FAILURE(click("logout"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("leave") != nullptr; }, 2000));
        ASSERT_NO_FATAL_FAILURE(click("leave"));
    }

    backend::SignInServices &services() { return *m_services; }
    void useSignInServices(std::unique_ptr<backend::SignInServices> services)
    {
        m_services = std::move(services);
    }
    // Where the configuration sends the support chat (no server listens there by default).
    virtual QString supportChatUrl() const { return u"wss://%1:1/support"_s.arg(addresses().host); }
    // Where the configuration sends the meetings' media (no server listens there by default).
    virtual QString meetingServerUrl() const { return u"wss://%1:1/media"_s.arg(addresses().host); }

    // The files of the app-data folder that hold any of the given texts.
    QStringList filesHolding(const QList<QByteArray> &texts) const
    {
        QStringList found;
        QDirIterator files(m_folders.applicationData(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            for (const QByteArray &text : texts)
                if (bytes.contains(text))
                    found.append(file.fileName() + u": "_s + QString::fromUtf8(text));
        }
        return found;
    }

    void seeTheShippedNotes()
    {
        core::initCoreAssets();
        QFile asset(QString::fromLatin1(core::kReleaseNotesAsset));
        ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
        const QString version =
            QJsonDocument::fromJson(asset.readAll()).object()[u"appVersion"_s].toString();
        ASSERT_FALSE(version.isEmpty());
        ASSERT_TRUE(QDir().mkpath(m_folders.applicationData()));
        QFile preferences(m_folders.applicationData() + u"/preferences.json"_s);
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly | QIODevice::Truncate));
        preferences.write(
            QJsonDocument(QJsonObject{{u"last_seen_release_notes_version"_s, version}}).toJson());
    }
    void forgetTheSeenNotes()
    {
        ASSERT_TRUE(QFile::remove(m_folders.applicationData() + u"/preferences.json"_s));
    }

    // The configuration the next start reads; `timeoutMilliseconds` is every call's deadline.
    void writeNetworkConfig(int timeoutMilliseconds = 10000)
    {
        const QString web = addresses().httpBase().toString(QUrl::StripTrailingSlash);
        const QString host = addresses().host;
        const QString grpc = QString::number(addresses().grpcPort);
        QString json =
            u"{\"kelvaraMainUrl\": \"%1\", \"marketplaceAuthUrl\": \"%1\", "
            u"\"meetingServerUrl\": \"%3\", "
            u"\"supportChatUrl\": \"%5\", "
            u"\"pollServiceUrl\": \"wss://%2:1/ws\", \"roomChatUrl\": \"wss://%2:1/ws\", "
            u"\"apiVersionName\": \"v1\", \"timeoutMilliseconds\": %4, "
            u"\"retryCount\": 3"_s.arg(web, host, meetingServerUrl(),
                                       QString::number(timeoutMilliseconds), supportChatUrl());
        for (const char *service :
             {"userService", "roomService", "roomManager", "pollService", "roomAnalyticsService"})
            json += u", \"%1Host\": \"%2\", \"%1Port\": %3"_s.arg(QLatin1StringView(service), host,
                                                                  grpc);
        json +=
            u", \"roomHistoryService\": \"%1\", \"roomHistoryServicePort\": %2}"_s.arg(host, grpc);
        m_configFile = m_home.filePath(u"network_config.json"_s);
        QFile file(m_configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.toUtf8());
    }

private:
    std::unique_ptr<backend::SignInServices> m_services;
    QTemporaryDir m_home;
    platform::KnownFolders m_folders = platform::KnownFolders::under(m_home.path());
    QString m_configFile;
    std::shared_ptr<core::SerialWorker> m_worker = std::make_shared<core::SerialWorker>(u"state"_s);
    std::shared_ptr<platform::MemorySecureStore> m_secrets =
        std::make_shared<platform::MemorySecureStore>();
    std::unique_ptr<core::ServiceLocator> m_locator;
    std::shared_ptr<core::Router> m_router;
    std::unique_ptr<QWidget> m_window;
    std::shared_ptr<core::AppStartBloc> m_bloc;
    std::unique_ptr<core::SplashGate> m_gate;

protected:
    QWidget &window() { return *m_window; }
    core::ServiceLocator &locator() { return *m_locator; }
    core::Router &router() { return *m_router; }
    core::AppStartBloc &startBloc() { return *m_bloc; }
};

} // namespace kelvara::testing
