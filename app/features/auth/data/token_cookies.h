#pragma once

#include "models/auth/tokens_info_entity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <expected>

namespace kelvara::auth {

inline constexpr char kRefreshCookie[] = "zqx-refresh";
inline constexpr char kValidationKeyCookie[] = "zqx-validation-key";

// The token set from the "set-cookie" values of a marketplace reply, in the order
// received, with the access token of the reply body. Fails with the reason text.
std::expected<models::TokensInfoEntity, QString> parseTokenCookies(const QList<QByteArray> &cookies,
                                                                   const QString &accessToken);

// The Expires text of the first value of the named cookie that has one.
std::expected<QString, QString> cookieExpiry(const QList<QByteArray> &cookies, const QString &name);

// The "Cookie" request header that hands both tokens back.
QByteArray tokenCookieHeader(const models::TokensInfoEntity &tokens);

} // namespace kelvara::auth
