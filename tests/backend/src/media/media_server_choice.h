#pragma once

#include "media_server_link.h"
#include "test_media_server.h"

#include <QString>

#include <expected>
#include <memory>

namespace kelvara::backend {

// The media server of a backend run: the bundled test server, started here, or
// one that runs elsewhere on loopback.
struct MediaServerRun {
    std::unique_ptr<TestMediaServer> startedHere; // null for a given server
    std::shared_ptr<MediaServerLink> link;
};

// givenSignalUrl empty: start the bundled test server. Otherwise the server at
// that ws:// address, its control API at givenControlUrl (http://), and its keys
// from KELVARA_MEDIA_API_KEY, KELVARA_MEDIA_API_SECRET and KELVARA_MEDIA_CONTROL_KEY.
std::expected<MediaServerRun, QString> chooseMediaServer(const QString &givenSignalUrl,
                                                         const QString &givenControlUrl);

} // namespace kelvara::backend
