#pragma once

#include "features/support/data/support_uploads.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace kelvara::protocol {
class AuthorizedHttpClient;
}

namespace kelvara::support {

// The support chat's uploads to the web endpoints as multipart forms, through the shared
// client (the session's headers, the 401 renewal, TLS). The log file is streamed from disk.
class SupportHttpUploads final : public SupportUploads {
public:
    SupportHttpUploads(std::shared_ptr<protocol::AuthorizedHttpClient> http,
                       std::function<QUrl()> mainUrl);

    QCoro::Task<FailureOr<QString>> uploadImage(QByteArray jpeg, QString fileName) override;
    QCoro::Task<FailureOr<UploadedLogFile>> uploadLogFile(QString path, QString requestId) override;

private:
    [[nodiscard]] QUrl endpoint(const QString &path) const;

    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
    std::function<QUrl()> m_mainUrl;
};

} // namespace kelvara::support
