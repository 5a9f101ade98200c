#include "composition/composition_areas.h"
#include "composition/meeting/process_media_engine.h"
#include "platform/background_service/inert_background_service_runner.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_downloads.h"
#include "platform/files/file_picker.h"
#include "platform/files/file_revealer.h"
#include "platform/files/share_sheet.h"
#include "platform/media/media_engine_loader.h"
#include "platform/permissions/linux_permission_service.h"
#include "platform/wake_lock/screen_saver_wake_lock.h"

#include "composition/composition_texts.h"
#include "composition/configuration_gate.h"
#include "composition/key_value_preferences.h"
#include "composition/process_backend_module.h"
#include "composition/row_makers.h"
#include "composition/user_notices.h"
#include "composition/wiring_app_session.h"
#include "composition/wiring_backend_set_up.h"
#include "core/database/downloaded_backgrounds_table_access.h"
#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/holders/navigator_keys.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/holders/placeholder_bloc.h"
#include "core/network/tls_trust.h"
#include "core/settings/app_config_cubit.h"
#include "core/startup/splash_gate.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/persisted_state_storage.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/auth/data/request_headers_provider.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/meeting_session/data/local_background_store.h"
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/polls/data/poll_centrifuge_service.h"
#include "features/polls/data/poll_data_source.h"
#include "platform/secure_store/fallback_secure_store.h"
#include "platform/secure_store/keychain_secure_store.h"
#include "platform/url_launcher/url_launcher.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/grpc/grpc_clients.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QFileInfo>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// The keychain; without one the fallback keeps the secrets for this run and the user is told.
std::shared_ptr<platform::SecureStore> keychainOrMemory(core::ServiceLocator &locator)
{
    auto store = std::make_shared<platform::FallbackSecureStore>(
        std::make_unique<platform::KeychainSecureStore>(u"kelvara"_s));
    tellWhenKeychainIsMissing(*store, locator);
    return store;
}

auth::RequestHeadersProvider::Identity clientIdentity()
{
    return {QSysInfo::machineHostName(), u"Kelvara"_s, QCoreApplication::applicationVersion()};
}

// The settings holder names its records as the event log's types.
protocol::LogEventType settingsEventType(core::AppConfigCubit::LogRecord record)
{
    using Record = core::AppConfigCubit::LogRecord;
    using Type = protocol::LogEventType;
    switch (record) {
    case Record::videoQualityChanged:
        return Type::videoQualityChanged;
    case Record::themeMode:
        return Type::themeMode;
    case Record::toggleReactionsRain:
        return Type::toggleReactionsRain;
    case Record::toggleAnimatedReactions:
        return Type::toggleAnimatedReactions;
    case Record::localeChanged:
        return Type::localeChanged;
    case Record::layoutChanged:
        return Type::layoutChanged;
    case Record::toggleReactionsMenu:
        return Type::toggleReactionsMenu;
    case Record::autoHideRoomBottomBar:
        return Type::autoHideRoomBottomBar;
    case Record::leaveRoomWhenEveryoneLeft:
        return Type::leaveRoomWhenEveryoneLeft;
    case Record::hideFeedbackPage:
        return Type::hideFeedbackPage;
    case Record::toggleConfirmLeaving:
        return Type::toggleConfirmLeaving;
    case Record::toggleMicWithSpaceKey:
        return Type::toggleMicWithSpaceKey;
    case Record::backgroundChanged:
        return Type::backgroundChanged;
    case Record::termsOfUseToggled:
        return Type::termsOfUseToggled;
    case Record::toggleNotifications:
        return Type::toggleNotifications;
    }
    return Type::unknown;
}

} // namespace

void registerStoresAndAppHolders(Registrar &registrar, const platform::KnownFolders &folders)
{
    core::ServiceLocator &locator = registrar.locator();
    // Row 5: a new alert list for each screen part that shows one.
    registrar.addFactory<room::AlertsBloc>([] { return std::make_shared<room::AlertsBloc>(); });
    // Row 6: a camera preview for each background picker.
    registrar.addFactory<room::VirtualBgPreviewBloc>([&locator] {
        return std::make_shared<room::VirtualBgPreviewBloc>(
            locator.locate<platform::PermissionService>(),
            [engines = locator.locate<ProcessMediaEngine>()] { return engines->engine(); });
    });
    // Row 7: a meter for each meeting that shows one.
    registrar.addFactory<room::MicrophoneLevelMonitor>(
        [] { return std::make_shared<room::MicrophoneLevelMonitor>(); });
    // Row 9: the database file is opened at the first query, on the database's own thread.
    const QString databaseFile = QDir(folders.applicationData())
                                     .filePath(QString::fromLatin1(core::LocalDatabase::kFileName));
    registrar.addSingleton<core::LocalDatabase>(
        [databaseFile] { return std::make_shared<core::LocalDatabase>(databaseFile); });
    // Rows 10 to 13: the app-wide holders, needing nothing.
    registrar.addSingleton<core::PlaceholderBloc>(
        [] { return std::make_shared<core::PlaceholderBloc>(); });
    registrar.addSingleton<core::PendingNavigationHolder>(
        [] { return std::make_shared<core::PendingNavigationHolder>(); });
    registrar.addSingleton<core::NavigatorKeys>(
        [] { return std::make_shared<core::NavigatorKeys>(); });
    registrar.addSingleton<core::NotificationBloc>([] {
        auto notices = std::make_shared<core::NotificationBloc>();
        // Every screen's notice goes to this one holder.
        ui::showNoticesThrough(notices.get());
        return notices;
    });
    tellWhenSettingsAreNotKept(locator);
    // Not a row: where the rows standing on the loaded configuration wait for it.
    locator.addInstance(std::make_shared<ConfigurationGate>(locator));
    // Row 14: restores the stored settings over the first-run ones when first looked up. The
    // persisted-state storage is built by the start-up step before the services.
    registrar.addLazySingleton<core::AppConfigCubit>([&locator] {
        auto settings = std::make_shared<core::AppConfigCubit>(
            locator.locate<core::PersistedStateStorage>(),
            core::initialAppConfigState(QLocale::system().name()));
        settings->setLog([&locator](core::AppConfigCubit::LogRecord record, const QString &text) {
            if (locator.isRegistered<protocol::EventLogSink>())
                locator.locate<protocol::EventLogSink>()->logEvent(settingsEventType(record),
                                                                   protocol::LogType::info, text);
        });
        return settings;
    });
    // Row 15: the six stubs stay unset until the channels are built from the configuration;
    // made by the backend module, once the start has loaded it.
    registrar.addLazySingleton<protocol::GrpcClients>([&locator] {
        return std::shared_ptr<protocol::GrpcClients>(
            backendOf(locator).makeClients(*locator.locate<protocol::GrpcAuthInterceptor>()));
    });
    // Not a row: links and documents open in the system's handlers (tests put their own first).
    if (!locator.isRegistered<platform::UrlLauncher>())
        locator.addInstance<platform::UrlLauncher>(
            std::make_shared<platform::DesktopUrlLauncher>());
    // Not rows: the file picker, downloads into the Downloads folder, showing a file in the
    // file manager and the clipboard (tests put their own first).
    if (!locator.isRegistered<platform::FilePicker>())
        locator.addInstance<platform::FilePicker>(std::make_shared<platform::DialogFilePicker>());
    if (!locator.isRegistered<platform::FileDownloads>())
        locator.addInstance(std::make_shared<platform::FileDownloads>(
            folders.downloads(), net::trustedTlsConfiguration()));
    if (!locator.isRegistered<platform::FileRevealer>())
        locator.addInstance<platform::FileRevealer>(std::make_shared<platform::DesktopFileRevealer>(
            locator.locate<platform::UrlLauncher>()));
    if (!locator.isRegistered<platform::Clipboard>())
        locator.addInstance<platform::Clipboard>(std::make_shared<platform::SystemClipboard>());
    // No share sheet here: the file is shown, the text copied, and a notice says where.
    if (!locator.isRegistered<platform::ShareSheet>())
        locator.addInstance<platform::ShareSheet>(std::make_shared<platform::RevealingShareSheet>(
            locator.locate<platform::FileRevealer>(), locator.locate<platform::Clipboard>(),
            [&locator](platform::RevealingShareSheet::Shared shared, const QString &what) {
                auto notices = locator.locate<core::NotificationBloc>();
                const auto &texts = textsIn<CompositionTexts>(languageOf(notices.get()));
                const bool file = shared == platform::RevealingShareSheet::Shared::fileShown;
                core::addAlertNotice(
                    *notices, core::NotificationKind::success,
                    file ? texts.sharedFileShown : texts.sharedTextCopied, std::nullopt,
                    file ? std::optional(QFileInfo(what).fileName()) : std::nullopt);
            }));
    // Not a row: the start step that builds those channels once the configuration is loaded.
    locator.addInstance(
        std::make_shared<core::BackendClientsSetUp>(appBackendClientsSetUp(locator)));
    // Row 18.
    registrar.addSingleton<core::KeyValueCache>([&locator] {
        return std::make_shared<core::KeyValueCache>(lookUp<KeyValuePreferences>(locator)->box);
    });
    // Rows 19 and 23: the two table accesses share the one database.
    registrar.addSingleton<core::DownloadedBackgroundsTableAccess>([&locator] {
        return std::make_shared<core::DownloadedBackgroundsTableAccess>(
            lookUp<core::LocalDatabase>(locator));
    });
    // Row 21: the polls' one real-time connection, made empty. Its address and its fresh tokens
    // are read when it connects: the configuration and the poll calls come later.
    registrar.addSingleton<polls::PollCentrifugeServiceImpl>(
        [&locator] {
            polls::PollConnectionOptions options;
            options.address = [&locator] { return locator.locate<LoadedAddresses>()->pollService; };
            options.tls = net::trustedTlsConfiguration();
            options.connectionToken = [&locator] {
                return locator.locate<polls::PollDataSource>()->freshConnectionToken();
            };
            options.channelToken = [&locator](QString roomId) {
                return locator.locate<polls::PollDataSource>()->freshSubscriptionToken(
                    std::move(roomId));
            };
            return std::make_shared<polls::PollCentrifugeServiceImpl>(std::move(options));
        },
        QStringLiteral("PollRealtimeService"));
    registrar.addSingleton<core::LogsTableAccess>([&locator] {
        return std::make_shared<core::LogsTableAccess>(lookUp<core::LocalDatabase>(locator));
    });
    // Not rows: the keychain (tests of whole starts put their own first) and the event logger
    // (row 82) as the sink that whoever writes a record without waiting looks up.
    if (!locator.isRegistered<platform::SecureStore>())
        locator.addLazySingleton<platform::SecureStore>(
            [&locator] { return keychainOrMemory(locator); });
    locator.addLazySingleton<protocol::EventLogSink>(
        [&locator] { return locator.locate<protocol::EventLogger>(); });
    // Not rows: the media engine, loaded at its first use (tests of whole starts put their own
    // first; synthetic sources stand in for a machine without camera or microphone when asked
    // for), and the platform's camera permission, screen wake lock and background services.
    if (!locator.isRegistered<ProcessMediaEngine>())
        locator.addLazySingleton<ProcessMediaEngine>([] {
            const platform::media::MediaEngineSettings settings{
                .syntheticSources = qEnvironmentVariableIntValue("KELVARA_TEST_DEVICES") == 1};
            return std::make_shared<ProcessMediaEngine>(
                [settings] { return platform::media::loadMediaEngine(settings); });
        });
    locator.addLazySingleton<platform::PermissionService>([] {
        return std::make_shared<platform::LinuxPermissionService>(
            platform::LinuxPermissionService::portalOfThisProcess());
    });
    locator.addLazySingleton<platform::WakeLock>(
        [] { return std::make_shared<platform::ScreenSaverWakeLock>(); });
    locator.addLazySingleton<platform::BackgroundServiceRunner>(
        [] { return std::make_shared<platform::InertBackgroundServiceRunner>(); });
    // Row 26.
    registrar.addLazySingleton<auth::RequestHeadersProvider>([&locator] {
        return std::make_shared<auth::RequestHeadersProvider>(
            clientIdentity(), locator.locate<platform::SecureStore>());
    });
    // Row 27: the meeting chat's one real-time connection. Its address and its fresh tokens are
    // read when it connects: the configuration and the chat's calls come later.
    registrar.addLazySingleton<chat::ChatCentrifugeServiceImpl>(
        [&locator] {
            chat::ChatConnectionOptions options;
            options.address = [&locator] { return locator.locate<LoadedAddresses>()->roomChat; };
            options.tls = net::trustedTlsConfiguration();
            options.connectionToken = [&locator] {
                return locator.locate<chat::ChatRemoteSource>()->freshConnectionToken();
            };
            options.chatToken = [&locator](int) {
                return locator.locate<chat::ChatRemoteSource>()->freshChatToken();
            };
            return std::make_shared<chat::ChatCentrifugeServiceImpl>(std::move(options));
        },
        QStringLiteral("ChatEventDecoder"));
    // Row 29: the chosen background and the downloaded images.
    registrar.addLazySingleton<room::LocalBackgroundStore>(
        madeOf<room::LocalBackgroundStore, core::DownloadedBackgroundsTableAccess,
               core::KeyValueCache>(locator));
}

} // namespace kelvara::composition
