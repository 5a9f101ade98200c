/*
 * Keeps the feature-flag map current from a WebSocket that the constructor opens. A text frame
 * goes to onFrame, which decodes it, passes over payloads that are not flags and publishes a new
 * map in place of the old one. The message handler is connected before open() is called.
 */
#include "features/support/data/support_flags_feed.h"

#include "base/values/json_form.h"
#include "models/support/support_socket_decoder.h"

#include <QLoggingCategory>
#include <QWebSocket>

namespace kelvara::support {
namespace {

Q_LOGGING_CATEGORY(lcSupportFlags, "kelvara.support.flags")

} // namespace

SupportFlagsFeed::SupportFlagsFeed(const QUrl &url, const QSslConfiguration &tls)
    : models::FeatureFlagsHolder(models::FeatureFlagMap{})
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    m_socket->setSslConfiguration(tls);
    connect(m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { onFrame(text); });
    m_socket->open(url);
}

SupportFlagsFeed::~SupportFlagsFeed()
{
    m_socket->abort();
}

void SupportFlagsFeed::onFrame(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    auto decoded = models::decodeSupportSocketMessage(bytes);
    if (!decoded) {
        qCWarning(lcSupportFlags).noquote()
            << "Unreadable support frame:" << toText(decoded.error());
        return;
    }
    const auto *flags = std::get_if<models::support_payload::FeatureFlags>(&decoded->payload);
    if (!flags)
        return;
    // Built from scratch, so a flag absent from the newest frame is gone from the published map
    // too.
    models::FeatureFlagMap next;
    for (const models::SupportFeatureFlag &flag : flags->features)
        next.insert(flag.name, flag.meaning);
    publish(std::move(next));
}

} // namespace kelvara::support
