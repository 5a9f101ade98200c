#pragma once

#include "models/records/background_models.h"
#include "protocol/account/background_calls.h"
#include "protocol/http/authorized_http_client.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::room {

// The backend of the virtual backgrounds: AuthService's three background calls, the upload
// to the web service ("/auth/v2/background") with the session's authorization, and the
// download of an image from its listed address without it, both through the shared web client.
class BackgroundsApiClient final : public QObject {
    Q_OBJECT
public:
    BackgroundsApiClient(std::unique_ptr<protocol::BackgroundCalls> calls, QUrl webBase,
                         std::shared_ptr<protocol::AuthorizedHttpClient> http,
                         QObject *parent = nullptr);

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
    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
};

} // namespace kelvara::room
