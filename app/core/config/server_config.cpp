#include "core/config/server_config.h"

namespace kelvara::core {

ServerConfig toServerConfig(const ServerConfigModel &model)
{
    return ServerConfig{
        .kelvaraMainUrl = model.kelvaraMainUrl,
        .meetingServerUrl = model.meetingServerUrl,
        .userServiceHost = model.userServiceHost,
        .userServicePort = model.userServicePort,
        .roomServiceHost = model.roomServiceHost,
        .roomServicePort = model.roomServicePort,
        .roomManagerHost = model.roomManagerHost,
        .roomManagerPort = model.roomManagerPort,
        .roomHistoryService = model.roomHistoryService,
        .roomHistoryServicePort = model.roomHistoryServicePort,
        .pollServiceHost = model.pollServiceHost,
        .pollServicePort = model.pollServicePort,
        .roomChatUrl = model.roomChatUrl,
        .supportChatUrl = model.supportChatUrl,
        .pollServiceUrl = model.pollServiceUrl,
        .timeoutMilliseconds = model.timeoutMilliseconds,
    };
}

} // namespace kelvara::core
