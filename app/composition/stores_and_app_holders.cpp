#include "composition/composition_areas.h"

#include "composition/key_value_preferences.h"
#include "composition/user_notices.h"
#include "composition/wiring_backend_set_up.h"
#include "core/database/downloaded_backgrounds_table_access.h"
#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/holders/navigator_keys.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/holders/placeholder_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/startup/splash_gate.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/persisted_state_storage.h"
#include "features/room/state/alerts_bloc.h"
#include "platform/url_launcher/url_launcher.h"
#include "protocol/grpc/grpc_clients.h"

#include <QDir>
#include <QLocale>

namespace kelvara::composition {

void registerStoresAndAppHolders(Registrar &registrar, const platform::KnownFolders &folders)
{
    core::ServiceLocator &locator = registrar.locator();
    // Row 5: a new alert list for each screen part that shows one.
    registrar.addFactory<room::AlertsBloc>([] { return std::make_shared<room::AlertsBloc>(); });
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
    registrar.addSingleton<core::NotificationBloc>(
        [] { return std::make_shared<core::NotificationBloc>(); });
    tellWhenSettingsAreNotKept(locator);
    // Row 14: restores the stored settings over the first-run ones when first looked up. The
    // persisted-state storage is built by the start-up step before the services.
    registrar.addLazySingleton<core::AppConfigCubit>([&locator] {
        return std::make_shared<core::AppConfigCubit>(
            locator.locate<core::PersistedStateStorage>(),
            core::initialAppConfigState(QLocale::system().name()));
    });
    // Row 15: the six stubs stay unset until the channels are built from the configuration.
    registrar.addLazySingleton<protocol::GrpcClients>(
        [] { return std::make_shared<protocol::GrpcClients>(); });
    // Not a row: links and documents open in the system's handlers (tests put their own first).
    if (!locator.isRegistered<platform::UrlLauncher>())
        locator.addInstance<platform::UrlLauncher>(
            std::make_shared<platform::DesktopUrlLauncher>());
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
    registrar.addSingleton<core::LogsTableAccess>([&locator] {
        return std::make_shared<core::LogsTableAccess>(lookUp<core::LocalDatabase>(locator));
    });
}

} // namespace kelvara::composition
