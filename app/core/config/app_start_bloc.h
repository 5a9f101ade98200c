#pragma once

#include "base/state/state_holder.h"
#include "core/config/app_info.h"
#include "core/config/server_config_loader.h"
#include "core/locator/service_locator.h"

#include <memory>
#include <optional>
#include <variant>

namespace kelvara::core {

enum class AppVersionRelevance { recent };
KELVARA_ENUM(AppVersionRelevance, recent);

// Nothing loaded yet (also while a retry runs).
struct ConfigInitial {};
KELVARA_CASE(ConfigInitial, "ConfigCubitState", "initial");

// The configuration and the device compare by identity: a reload is a new state.
struct ConfigFetched {
    std::shared_ptr<const ServerConfigResponse> config;
    QString currentVersion;
    PackageInfo packageInfo;
    std::shared_ptr<const DeviceInfo> deviceInfo;
    AppVersionRelevance appVersionRevelance = AppVersionRelevance::recent;
};
KELVARA_CASE(ConfigFetched, "ConfigCubitState", "fetched", config, currentVersion, packageInfo,
             deviceInfo, appVersionRevelance);

// The configuration could not be loaded: the splash shows the failure's message and offers
// to try again (AppStartLoad once more).
struct ConfigFailed {
    Failure failure;
};
KELVARA_CASE(ConfigFailed, "ConfigCubitState", "failed", failure);

using ConfigCubitState = std::variant<ConfigInitial, ConfigFetched, ConfigFailed>;

struct AppStartLoad {};
KELVARA_CASE(AppStartLoad, "AppStartEvent", "load");

// Loads the server configuration while the splash is shown and registers it in the
// locator before it publishes ConfigFetched.
class AppStartBloc final : public StateHolder<ConfigCubitState, AppStartLoad> {
public:
    // `configOverride`: a configuration file to read instead of the shipped asset.
    AppStartBloc(ServiceLocator &locator, std::optional<QString> configOverride,
                 QObject *parent = nullptr);

private:
    QCoro::Task<> onLoad(AppStartLoad event, Emitter emit);

    ServiceLocator &m_locator;
    std::optional<QString> m_configOverride;
};

// The configuration of a fetched state; nothing before.
[[nodiscard]] std::optional<ServerConfig> getLoadedServerConfig(const ConfigCubitState &state);

} // namespace kelvara::core
