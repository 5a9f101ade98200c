#pragma once

#include "base/failures/failure.h"
#include "core/network/bounded_network_access.h"
#include "features/auth/data/request_headers_provider.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::auth {

struct MarketplaceReply {
    int httpStatus = 0;
    QByteArray body;
    QList<QByteArray> setCookies; // every "set-cookie" value, in the order received
};

// The marketplace sign-in service's HTTP client: JSON in and out, the common
// headers on every request, cookies handled only by hand (no cookie jar), secrets
// never logged. A reply past its limits, a transport error or an HTTP error status fails.
class MarketplaceHttpClient final : public QObject {
    Q_OBJECT
public:
    MarketplaceHttpClient(QUrl baseUrl, std::shared_ptr<RequestHeadersProvider> headers,
                          const QSslConfiguration &tls,
                          net::ReplyLimits limits = net::kJsonReplyLimits,
                          QObject *parent = nullptr);

    QCoro::Task<FailureOr<MarketplaceReply>> post(QString path, QByteArray body,
                                                  HeaderList extraHeaders = {});

private:
    QUrl m_baseUrl;
    std::shared_ptr<RequestHeadersProvider> m_headers;
    QSslConfiguration m_tls;
    net::ReplyLimits m_limits;
    net::BoundedNetworkAccess m_network;
};

} // namespace kelvara::auth
