#pragma once

#include "core/network/bounded_network_access.h"
#include "models/records/background_models.h"
#include "protocol/account/background_calls.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>

namespace kelvara::room {

// The backend of the virtual backgrounds: AuthService's three background calls, the upload
// to the web service ("/auth/v2/background") with the session's authorization, and the
// download of an image from its listed address without it.
class BackgroundsApiClient final : public QObject {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // The authorization headers of the current session.
    using AuthHeaders = std::function<Headers()>;
    // Told of an HTTP 401 so that the session is renewed or ended; the request is not repeated.
    using OnUnauthorized = std::function<QCoro::Task<bool>()>;

    BackgroundsApiClient(std::unique_ptr<protocol::BackgroundCalls> calls, QUrl webBase,
                         const QSslConfiguration &tls, AuthHeaders authHeaders,
                         OnUnauthorized onUnauthorized, QObject *parent = nullptr);

    // Always the first hundred.
    QCoro::Task<protocol::CallResult<models::GetBackgroundsResponseModel>> fetchBackgroundsPage();
    QCoro::Task<protocol::CallResult<Unit>> sendDeleteBackground(qint64 id);
    QCoro::Task<protocol::CallResult<Unit>> sendSelectedBackground(qint64 id);

    // One multipart part "image" under a fresh name with the file's extension ("png").
    QCoro::Task<FailureOr<Unit>> postBackgroundImage(QByteArray image, QString extension);
    // The image at the model's url: http(s) only, at most the background limit, read as it
    // arrives; a reply without bytes or with an error status is a failure.
    QCoro::Task<FailureOr<QByteArray>> downloadBackgroundBytes(models::BackgroundModel model);

private:
    std::unique_ptr<protocol::BackgroundCalls> m_calls;
    QUrl m_uploadEndpoint;
    QSslConfiguration m_tls;
    AuthHeaders m_authHeaders;
    OnUnauthorized m_onUnauthorized;
    net::BoundedNetworkAccess m_authorized;
    // The images come from wherever the list points: no session headers go there.
    net::BoundedNetworkAccess m_plain;
};

} // namespace kelvara::room
