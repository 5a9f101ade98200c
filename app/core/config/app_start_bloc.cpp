#include "core/config/app_start_bloc.h"

#include <QLoggingCategory>

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcAppStart, "kelvara.app_start")
} // namespace

AppStartBloc::AppStartBloc(ServiceLocator &locator, std::optional<QString> configOverride,
                           QObject *parent)
    : StateHolder(ConfigInitial{}, parent)
    , m_locator(locator)
    , m_configOverride(std::move(configOverride))
{
    on<AppStartLoad>(&AppStartBloc::onLoad, HandlerPolicy::Droppable);
}

QCoro::Task<> AppStartBloc::onLoad(AppStartLoad, Emitter emit)
{
    if (std::holds_alternative<ConfigFetched>(emit.state()))
        co_return; // loaded once for the process
    emit(ConfigInitial{});
    const PackageInfo &package = packageInfo();
    const DeviceInfo &device = deviceInfo();

    auto remoteLoad = loadRemoteConfig();
    auto remote = co_await std::move(remoteLoad);
    if (emit.isDone())
        co_return;
    std::optional<ServerConfigResponse> response;
    if (remote) {
        response = std::move(*remote);
    } else {
        auto assetLoad = loadAssetNetworkConfig(m_configOverride);
        auto asset = co_await std::move(assetLoad);
        if (emit.isDone())
            co_return;
        if (!asset) {
            qCWarning(lcAppStart).noquote()
                << "[AppStartBloc] the network configuration cannot be loaded:"
                << toText(asset.error());
            emit(ConfigFailed{asset.error()});
            co_return;
        }
        response = toServerConfigResponse(*asset);
    }
    if (!m_locator.isRegistered<ServerConfig>())
        m_locator.addInstance(std::make_shared<ServerConfig>(response->config));
    emit(ConfigFetched{.config = std::make_shared<const ServerConfigResponse>(*response),
                       .currentVersion = package.version,
                       .packageInfo = package,
                       .deviceInfo = std::make_shared<const DeviceInfo>(device),
                       .appVersionRevelance = AppVersionRelevance::recent});
}

std::optional<ServerConfig> getLoadedServerConfig(const ConfigCubitState &state)
{
    if (const auto *fetched = std::get_if<ConfigFetched>(&state))
        if (fetched->config)
            return fetched->config->config;
    return std::nullopt;
}

} // namespace kelvara::core
