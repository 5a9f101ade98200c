#pragma once

#include "base/failures/failure.h"
#include "core/network/http_reply_limits.h"
#include "protocol/http/authorized_http_client.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::profile {

// Uploads and removes the profile photo at the web service ("/upload/api/v1/avatar") through
// the shared web client (session headers, one renewal on 401). A photo is checked (JPEG, at
// most kMaxBytes) before anything is sent, and a request can be cancelled.
class AvatarUploadClient final {
public:
    static constexpr qint64 kMaxBytes = qint64{5} * 1024 * 1024;

    AvatarUploadClient(QUrl webBase, std::shared_ptr<protocol::AuthorizedHttpClient> http,
                       net::ReplyLimits limits = net::kUploadAnswerLimits);

    // The address of the uploaded photo.
    QCoro::Task<FailureOr<QString>> upload(QByteArray jpeg);
    QCoro::Task<FailureOr<Unit>> remove();
    // Ends a running request with CancelledFailure.
    void cancel();

private:
    // An empty photo sends a DELETE.
    QCoro::Task<FailureOr<net::HttpReply>> send(QByteArray jpeg);

    QUrl m_endpoint;
    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
    net::ReplyLimits m_limits;
    std::shared_ptr<protocol::HttpCancel> m_running;
};

} // namespace kelvara::profile
