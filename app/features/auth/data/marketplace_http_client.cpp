#include "features/auth/data/marketplace_http_client.h"

#include "features/auth/data/http_log_masking.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Q_LOGGING_CATEGORY(lcMarketplace, "kelvara.auth.http", QtInfoMsg)

constexpr int kReceiveTimeoutMs = 15000;

QList<QByteArray> setCookiesOf(const QNetworkReply &reply)
{
    QList<QByteArray> values;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            for (const QByteArray &line : value.split('\n'))
                if (!line.isEmpty())
                    values.append(line);
    return values;
}
} // namespace

MarketplaceHttpClient::MarketplaceHttpClient(QUrl baseUrl,
                                             std::shared_ptr<RequestHeadersProvider> headers,
                                             QSslConfiguration tls, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_headers(std::move(headers))
    , m_tls(std::move(tls))
{
}

QCoro::Task<std::expected<MarketplaceReply, QString>>
MarketplaceHttpClient::post(QString path, QByteArray body, HeaderList extraHeaders)
{
    QPointer<MarketplaceHttpClient> self(this);
    const HeaderList common = co_await m_headers->commonHeaders();
    if (!self)
        co_return std::unexpected(u"the client was closed"_s);

    QUrl url = m_baseUrl;
    url.setPath(url.path().chopped(url.path().endsWith(u'/') ? 1 : 0) + path);
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    request.setTransferTimeout(kReceiveTimeoutMs);
    // The tokens travel only in the headers we set; no jar keeps or adds cookies.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    for (const auto &[name, value] : common)
        request.setRawHeader(name, value);
    for (const auto &[name, value] : extraHeaders)
        request.setRawHeader(name, value);

    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = m_network.post(request, body);
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(kReceiveTimeoutMs + 5000));
    if (!self) // the manager took the reply with it
        co_return std::unexpected(u"the client was closed"_s);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCDebug(lcMarketplace).noquote() << u"[MarketplaceHttpClient] POST %1 -> %2 in %3 ms"_s.arg(
        path, QString::number(status), QString::number(clock.elapsed()));
    if (lcMarketplace().isDebugEnabled())
        for (const auto &[name, value] : reply->rawHeaderPairs())
            qCDebug(lcMarketplace).noquote() << "  " << loggableHeader(name, value);

    if (!reply->isFinished()) {
        reply->abort();
        co_return std::unexpected(u"the request to %1 timed out"_s.arg(path));
    }
    if (reply->error() != QNetworkReply::NoError && status == 0)
        co_return std::unexpected(reply->errorString());
    if (status < 200 || status >= 300)
        co_return std::unexpected(u"HTTP %1 from %2"_s.arg(status).arg(path));
    co_return MarketplaceReply{status, reply->readAll(), setCookiesOf(*reply)};
}

} // namespace kelvara::auth
