#pragma once

#include "models/support/feature_flags.h"

#include <QSslConfiguration>
#include <QUrl>

class QWebSocket;

namespace kelvara::support {

// Listens on the support-chat socket for its feature-flag frames only: each one replaces the
// map. The chat itself is not read here. A frame that cannot be read is logged and dropped;
// a lost connection keeps the last map.
class SupportFlagsFeed final : public models::FeatureFlagsHolder {
public:
    SupportFlagsFeed(const QUrl &url, const QSslConfiguration &tls);
    ~SupportFlagsFeed() override;

private:
    void onFrame(const QString &text);

    QWebSocket *m_socket;
};

} // namespace kelvara::support
