#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::core {

// The network configuration document as shipped: all twenty keys are required, also the
// five the program does not use, so a document for another version is refused whole.
struct ServerConfigModel {
    QString kelvaraMainUrl;
    QString meetingServerUrl;
    QString userServiceHost;
    int userServicePort = 0;
    QString roomServiceHost;
    int roomServicePort = 0;
    QString roomManagerHost;
    int roomManagerPort = 0;
    QString roomHistoryService;
    int roomHistoryServicePort = 0;
    QString roomAnalyticsServiceHost;
    int roomAnalyticsServicePort = 0;
    QString pollServiceHost;
    int pollServicePort = 0;
    QString apiVersionName;
    QString supportChatUrl;
    QString pollServiceUrl;
    QString roomChatUrl;
    int timeoutMilliseconds = 0;
    int retryCount = 0;
};
KELVARA_FIELDS(ServerConfigModel, kelvaraMainUrl, meetingServerUrl, userServiceHost,
               userServicePort, roomServiceHost, roomServicePort, roomManagerHost, roomManagerPort,
               roomHistoryService, roomHistoryServicePort, roomAnalyticsServiceHost,
               roomAnalyticsServicePort, pollServiceHost, pollServicePort, apiVersionName,
               supportChatUrl, pollServiceUrl, roomChatUrl, timeoutMilliseconds, retryCount);

// Every backend address the program uses. Registered once in the service locator after
// the configuration has loaded.
struct ServerConfig {
    QString kelvaraMainUrl;   // web base: links, uploads, feedback
    QString meetingServerUrl; // media server
    QString userServiceHost;
    int userServicePort = 0;
    QString roomServiceHost;
    int roomServicePort = 0;
    QString roomManagerHost;
    int roomManagerPort = 0;
    QString roomHistoryService; // host of the room-history service
    int roomHistoryServicePort = 0;
    QString pollServiceHost;
    int pollServicePort = 0;
    QString roomChatUrl;         // real-time server of the meeting chat
    QString supportChatUrl;      // support-chat WebSocket
    QString pollServiceUrl;      // real-time server of the poll channel
    int timeoutMilliseconds = 0; // deadline of every gRPC call; 0: none
};
KELVARA_FIELDS(ServerConfig, kelvaraMainUrl, meetingServerUrl, userServiceHost, userServicePort,
               roomServiceHost, roomServicePort, roomManagerHost, roomManagerPort,
               roomHistoryService, roomHistoryServicePort, pollServiceHost, pollServicePort,
               roomChatUrl, supportChatUrl, pollServiceUrl, timeoutMilliseconds);

// The fields the program keeps: the addresses and the call deadline.
[[nodiscard]] ServerConfig toServerConfig(const ServerConfigModel &model);

} // namespace kelvara::core
