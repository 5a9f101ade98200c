#include "media_server_choice.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelvara::backend {
namespace {

bool onLoopback(const QUrl &url)
{
    return url.host() == u"127.0.0.1"_s || url.host() == u"localhost"_s;
}

std::expected<MediaServerAccess, QString> givenAccess(const QString &signalUrl,
                                                      const QString &controlUrl)
{
    const QUrl signal(signalUrl);
    const QUrl control(controlUrl);
    if (signal.scheme() != u"ws"_s || !onLoopback(signal))
        return std::unexpected(u"the media server must be a ws:// address on loopback"_s);
    if (control.scheme() != u"http"_s || !onLoopback(control) || control.port() <= 0)
        return std::unexpected(u"the media control API must be an http:// address on loopback"_s);
    MediaServerAccess access{
        .signalUrl = signalUrl.toStdString(),
        .controlHost = control.host().toStdString(),
        .controlPort = control.port(),
        .apiKey = qEnvironmentVariable("KELVARA_MEDIA_API_KEY").toStdString(),
        .apiSecret = qEnvironmentVariable("KELVARA_MEDIA_API_SECRET").toStdString(),
        .controlKey = qEnvironmentVariable("KELVARA_MEDIA_CONTROL_KEY").toStdString()};
    if (access.apiKey.empty() || access.apiSecret.empty() || access.controlKey.empty())
        return std::unexpected(u"KELVARA_MEDIA_API_KEY, KELVARA_MEDIA_API_SECRET and "
                               u"KELVARA_MEDIA_CONTROL_KEY must be set"_s);
    return access;
}

} // namespace

std::expected<MediaServerRun, QString> chooseMediaServer(const QString &givenSignalUrl,
                                                         const QString &givenControlUrl)
{
    if (!givenSignalUrl.isEmpty()) {
        auto access = givenAccess(givenSignalUrl, givenControlUrl);
        if (!access)
            return std::unexpected(access.error());
        return MediaServerRun{nullptr, std::make_shared<MediaServerLink>(std::move(*access))};
    }
    auto options = bundledTestMediaServer();
    if (!options)
        return std::unexpected(options.error());
    auto server = TestMediaServer::start(*options);
    if (!server)
        return std::unexpected(server.error());
    auto link = std::make_shared<MediaServerLink>((*server)->access());
    return MediaServerRun{std::move(*server), std::move(link)};
}

} // namespace kelvara::backend
