#include "protocol/http/session_headers.h"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

SessionHeaders marketplaceSessionHeaders(const QString &accessToken, const QString &validationKey)
{
    return {{u"authorization"_s, u"Bearer "_s + accessToken},
            {u"zqx-validation-key"_s, validationKey}};
}

SessionHeaders guestSessionHeaders(const QString &accessToken)
{
    return {{u"authorization"_s, u"Bearer "_s + accessToken}};
}

bool isSecureOrLoopback(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return !url.host().isEmpty();
    const QHostAddress host(url.host());
    return scheme == u"http"_s && (url.host() == u"localhost"_s || host.isLoopback());
}

void addSessionHeaders(QNetworkRequest &request, const std::optional<SessionHeaders> &headers)
{
    if (!headers || !isSecureOrLoopback(request.url()))
        return;
    for (auto it = headers->cbegin(); it != headers->cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8()); // replaces the same name
}

} // namespace kelvara::protocol
