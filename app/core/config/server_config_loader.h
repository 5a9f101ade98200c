#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"
#include "core/config/server_config.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kelvara::core {

enum class ConfigType { network };
KELVARA_ENUM(ConfigType, network);

struct ServerConfigLoadResult {
    ServerConfigModel model;
    ConfigType source = ConfigType::network;
};
KELVARA_FIELDS(ServerConfigLoadResult, model, source);

// A loaded configuration on the success side of a load.
struct ServerConfigResponse {
    ServerConfig config;
};
KELVARA_FIELDS(ServerConfigResponse, config);

// The shipped network configuration inside the application.
inline constexpr auto kNetworkConfigAsset = ":/assets/config/network_config.json";

// All twenty keys are required; a port may be written as a real with a zero fraction.
[[nodiscard]] FailureOr<ServerConfigModel> serverConfigFromJson(const Json &json);
[[nodiscard]] Json serverConfigToJson(const ServerConfigModel &model);
[[nodiscard]] ServerConfigResponse toServerConfigResponse(const ServerConfigLoadResult &result);

// Reads the document off the UI thread: the override file when one is given (local runs
// and tests), else the shipped asset.
QCoro::Task<FailureOr<ServerConfigLoadResult>>
loadAssetNetworkConfig(std::optional<QString> overrideFile);

// No remote configuration source exists for this client: fails at once, logged.
QCoro::Task<FailureOr<ServerConfigResponse>> loadRemoteConfig();

} // namespace kelvara::core
