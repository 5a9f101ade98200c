#include "features/auth/data/token_cookies.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
// The value of "name=value; ...": what follows the last "=" before the first ";".
QString valueOf(const QString &cookie)
{
    return cookie.section(u';', 0, 0).split(u'=').constLast();
}
} // namespace

std::expected<QString, QString> cookieExpiry(const QList<QByteArray> &cookies, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QByteArray &raw : cookies) {
        const QString cookie = QString::fromLatin1(raw);
        if (!cookie.startsWith(prefix))
            continue;
        for (const QString &segment : cookie.split(u';')) {
            if (segment.trimmed().startsWith(u"Expires="_s))
                return segment.split(u'=').value(1).trimmed();
        }
    }
    return std::unexpected(u"Failed to extract expiration date for "_s + name);
}

std::expected<models::TokensInfoEntity, QString> parseTokenCookies(const QList<QByteArray> &cookies,
                                                                   const QString &accessToken)
{
    const QString refreshName = QString::fromLatin1(kRefreshCookie);
    const QString keyName = QString::fromLatin1(kValidationKeyCookie);
    std::optional<QString> refresh;
    std::optional<QString> validationKey;
    for (const QByteArray &raw : cookies) {
        const QString cookie = QString::fromLatin1(raw);
        if (cookie.startsWith(refreshName + u'='))
            refresh = valueOf(cookie);
        if (cookie.startsWith(keyName + u'='))
            validationKey = valueOf(cookie);
    }
    if (!refresh || !validationKey)
        return std::unexpected(u"Failed to extract tokens from set-cookie header"_s);
    const auto refreshExpiry = cookieExpiry(cookies, refreshName);
    if (!refreshExpiry)
        return std::unexpected(refreshExpiry.error());
    const auto keyExpiry = cookieExpiry(cookies, keyName);
    if (!keyExpiry)
        return std::unexpected(keyExpiry.error());
    return models::TokensInfoEntity{
        accessToken, {*refresh, *refreshExpiry}, {*validationKey, *keyExpiry}};
}

QByteArray tokenCookieHeader(const models::TokensInfoEntity &tokens)
{
    return QByteArray(kRefreshCookie) + '=' + tokens.zqxRefresh.token.toLatin1() + "; " +
           kValidationKeyCookie + '=' + tokens.zqxValidationKey.token.toLatin1();
}

} // namespace kelvara::auth
