#include "features/auth/data/marketplace_http_client.h"

#include "features/auth/data/http_log_masking.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Q_LOGGING_CATEGORY(lcMarketplace, "kelvara.auth.http", QtInfoMsg)

QList<QByteArray> setCookiesOf(const QList<QNetworkReply::RawHeaderPair> &headers)
{
    QList<QByteArray> values;
    for (const auto &[name, value] : headers)
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            for (const QByteArray &line : value.split('\n'))
                if (!line.isEmpty())
                    values.append(line);
    return values;
}
} // namespace

MarketplaceHttpClient::MarketplaceHttpClient(QUrl baseUrl,
                                             std::shared_ptr<RequestHeadersProvider> headers,
                                             const QSslConfiguration &tls, net::ReplyLimits limits,
                                             QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_headers(std::move(headers))
    , m_tls(tls)
    , m_limits(limits)
{
}

QCoro::Task<FailureOr<MarketplaceReply>> MarketplaceHttpClient::post(QString path, QByteArray body,
                                                                     HeaderList extraHeaders)
{
    QPointer<MarketplaceHttpClient> self(this);
    const HeaderList common = co_await m_headers->commonHeaders();
    if (!self)
        co_return failureOf(CancelledFailure{});

    QUrl url = m_baseUrl;
    url.setPath(url.path().chopped(url.path().endsWith(u'/') ? 1 : 0) + path);
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    for (const auto &[name, value] : common)
        request.setRawHeader(name, value);
    for (const auto &[name, value] : extraHeaders)
        request.setRawHeader(name, value);

    QElapsedTimer clock;
    clock.start();
    auto read = net::BoundedNetworkAccess::read(m_network.post(request, body), m_limits);
    auto reply = co_await std::move(read);
    if (!reply) {
        qCInfo(lcMarketplace).noquote() << u"[MarketplaceHttpClient] POST %1 failed: %2"_s.arg(
            path, failureText(reply.error()));
        co_return failureOf(reply.error());
    }
    qCDebug(lcMarketplace).noquote() << u"[MarketplaceHttpClient] POST %1 -> %2 in %3 ms"_s.arg(
        path, QString::number(reply->status), QString::number(clock.elapsed()));
    if (lcMarketplace().isDebugEnabled())
        for (const auto &[name, value] : reply->headers)
            qCDebug(lcMarketplace).noquote() << "  " << loggableHeader(name, value);
    if (reply->status < 200 || reply->status >= 300)
        co_return failureOf(UnexpectedFailure{u"HTTP %1 from %2"_s.arg(reply->status).arg(path)});
    co_return MarketplaceReply{reply->status, std::move(reply->body), setCookiesOf(reply->headers)};
}

} // namespace kelvara::auth
