#pragma once

#include "base/failures/failure.h"
#include "core/network/bounded_network_access.h"
#include "protocol/http/session_headers.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

class QHttpMultiPart;
class QNetworkReply;

namespace kelvara::protocol {

// What a request sends. A form is built anew for each send (a request is sent once more after
// a renewed session); a file is read from disk as it goes out, never whole into memory.
struct NoBody {};
struct BytesBody {
    QByteArray bytes;
    QByteArray contentType{};
};
struct FormBody {
    std::function<std::unique_ptr<QHttpMultiPart>()> make;
};
struct FileBody {
    QString path;
    QByteArray contentType{};
};
using HttpBody = std::variant<NoBody, BytesBody, FormBody, FileBody>;

// One request to the web endpoints.
struct HttpRequest {
    QByteArray verb = "GET";
    QUrl url{};
    QList<std::pair<QByteArray, QByteArray>> headers{}; // besides the session's, which win
    HttpBody body{};
    net::ReplyLimits limits = net::kJsonReplyLimits;
    // false: an address of somebody else's (a listed image): no session headers, no renewal.
    bool withSession = true;
};

// Cancels one request: before it goes, while it runs, or while its session is renewed. The
// request then ends with CancelledFailure. Shared between the caller and whoever may cancel.
class HttpCancel final {
public:
    void cancel();
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

private:
    friend class AuthorizedHttpClient;
    bool m_cancelled = false;
    QPointer<QNetworkReply> m_running;
};

// The one HTTP client of the web endpoints (uploads, records, pictures). Every request:
// - goes over TLS, or plain http to this machine only; anything else fails with
//   ConnectionFailure before a byte goes out;
// - carries the current session's headers, read when it is sent (signed out: none);
// - on HTTP 401 asks once for a renewed session and, when renewed, is sent once more;
// - is logged with its verb, its masked address (tokens, codes, phone numbers) and its status,
//   never its headers or body;
// - is read within its limits by net::BoundedNetworkAccess (which see for its failures).
// An HTTP error status is a reply, not a failure. Lives on the UI thread.
class AuthorizedHttpClient final : public QObject {
    Q_OBJECT
public:
    // The current session's headers; none when signed out.
    using CurrentHeaders = std::function<std::optional<SessionHeaders>()>;
    // Renews the session after a 401; true: the request may be sent again.
    using OnUnauthorized = std::function<QCoro::Task<bool>()>;

    AuthorizedHttpClient(const QSslConfiguration &tls, CurrentHeaders headers,
                         OnUnauthorized onUnauthorized, QObject *parent = nullptr);

    QCoro::Task<FailureOr<net::HttpReply>> send(HttpRequest request,
                                                std::shared_ptr<HttpCancel> cancel = {});

private:
    QCoro::Task<FailureOr<net::HttpReply>> sendOnce(const HttpRequest &request,
                                                    std::shared_ptr<HttpCancel> cancel);
    QNetworkReply *start(const HttpRequest &request);

    QSslConfiguration m_tls;
    CurrentHeaders m_headers;
    OnUnauthorized m_onUnauthorized;
    net::BoundedNetworkAccess m_network;
};

} // namespace kelvara::protocol
