#pragma once

#include "base/failures/failure.h"
#include "core/network/bounded_network_access.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

class QNetworkReply;

namespace kelvara::profile {

// Uploads and removes the profile photo at the web service ("/upload/api/v1/avatar"). A
// photo is checked (JPEG, at most kMaxBytes) before anything is sent, and a request can
// be cancelled. An HTTP 401 asks the sign-in once to renew the session and, when
// it did, repeats the request.
class AvatarUploadClient final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = qint64{5} * 1024 * 1024;

    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // The authorization headers of the current session.
    using AuthHeaders = std::function<Headers()>;
    // Renews the session after a 401; true: the request may be repeated.
    using OnUnauthorized = std::function<QCoro::Task<bool>()>;

    AvatarUploadClient(QUrl webBase, const QSslConfiguration &tls, AuthHeaders authHeaders,
                       OnUnauthorized onUnauthorized,
                       net::ReplyLimits limits = net::kUploadAnswerLimits,
                       QObject *parent = nullptr);

    // The address of the uploaded photo.
    QCoro::Task<FailureOr<QString>> upload(QByteArray jpeg);
    QCoro::Task<FailureOr<Unit>> remove();
    // Ends a running request with CancelledFailure.
    void cancel();

private:
    using Reply = FailureOr<net::HttpReply>;
    // An empty photo sends a DELETE.
    QCoro::Task<Reply> send(QByteArray jpeg);
    // Sends once more after the session was renewed for a 401.
    QCoro::Task<Reply> sendRenewing(QByteArray jpeg);

    QUrl m_endpoint;
    QSslConfiguration m_tls;
    AuthHeaders m_authHeaders;
    OnUnauthorized m_onUnauthorized;
    net::ReplyLimits m_limits;
    net::BoundedNetworkAccess m_network;
    QPointer<QNetworkReply> m_running;
};

} // namespace kelvara::profile
