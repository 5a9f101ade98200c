#pragma once

#include <QMap>
#include <QString>

#include <optional>

class QNetworkRequest;
class QUrl;

namespace kelvara::protocol {

// A session's authorization entries; the same map goes out as gRPC call
// metadata and as HTTP request headers.
using SessionHeaders = QMap<QString, QString>;

// A marketplace sign-in: "authorization" = "Bearer <access token>" and
// "zqx-validation-key" = the validation key's token.
[[nodiscard]] SessionHeaders marketplaceSessionHeaders(const QString &accessToken,
                                                       const QString &validationKey);
// A guest: "authorization" = "Bearer <access token>" only.
[[nodiscard]] SessionHeaders guestSessionHeaders(const QString &accessToken);

// The request hook of the web endpoints' HTTP client: the current session's
// headers replace request headers of the same name; signed out (none), the
// request goes on without authorization. Credentials never travel in the clear:
// a plain http request gets them only when it goes to this machine.
void addSessionHeaders(QNetworkRequest &request, const std::optional<SessionHeaders> &headers);

// Whether an address may carry credentials: https, or plain http to this machine.
[[nodiscard]] bool isSecureOrLoopback(const QUrl &url);

} // namespace kelvara::protocol
