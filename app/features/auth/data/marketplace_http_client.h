#pragma once

#include "features/auth/data/request_headers_provider.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <expected>
#include <memory>

namespace kelvara::auth {

struct MarketplaceReply {
    int httpStatus = 0;
    QByteArray body;
    QList<QByteArray> setCookies; // every "set-cookie" value, in the order received
};

// The marketplace sign-in service's HTTP client: JSON in and out, the common
// headers on every request, cookies handled only by hand (no cookie jar), secrets
// never logged. A transport error or an HTTP error status fails with its text.
class MarketplaceHttpClient final : public QObject {
    Q_OBJECT
public:
    MarketplaceHttpClient(QUrl baseUrl, std::shared_ptr<RequestHeadersProvider> headers,
                          QSslConfiguration tls, QObject *parent = nullptr);

    QCoro::Task<std::expected<MarketplaceReply, QString>> post(QString path, QByteArray body,
                                                               HeaderList extraHeaders = {});

private:
    QUrl m_baseUrl;
    std::shared_ptr<RequestHeadersProvider> m_headers;
    QSslConfiguration m_tls;
    QNetworkAccessManager m_network;
};

} // namespace kelvara::auth
