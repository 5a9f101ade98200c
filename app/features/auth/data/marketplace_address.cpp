#include "features/auth/data/marketplace_address.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Q_LOGGING_CATEGORY(lcAddress, "kelvara.auth.address")

bool isLoopback(const QString &host)
{
    return host == u"localhost"_s || QHostAddress(host).isLoopback();
}

QJsonValue valueOf(const QByteArray &networkConfigDocument, const char *key)
{
    return QJsonDocument::fromJson(networkConfigDocument).object().value(QLatin1StringView(key));
}
} // namespace

QUrl marketplaceAuthBase(const QByteArray &networkConfigDocument)
{
    QUrl fallback(QString::fromLatin1(kDefaultMarketplaceAuthUrl));
    const QJsonValue value = valueOf(networkConfigDocument, kMarketplaceAuthUrlKey);
    if (value.isUndefined())
        return fallback;
    QUrl url(value.toString(), QUrl::StrictMode);
    const bool secure = url.scheme() == u"https"_s;
    const bool localPlain = url.scheme() == u"http"_s && isLoopback(url.host());
    if (!url.isValid() || url.host().isEmpty() || !(secure || localPlain)) {
        qCWarning(lcAddress)
            << "refused the marketplace address of the configuration; using the default";
        return fallback;
    }
    return url;
}

QUrl marketplaceSite(const QByteArray &networkConfigDocument)
{
    QUrl fallback(QString::fromLatin1(kDefaultMarketplaceSiteUrl));
    const QJsonValue value = valueOf(networkConfigDocument, kMarketplaceSiteUrlKey);
    if (value.isUndefined())
        return fallback;
    QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != u"https"_s) {
        qCWarning(lcAddress)
            << "refused the marketplace site of the configuration; using the default";
        return fallback;
    }
    return url;
}

} // namespace kelvara::auth
