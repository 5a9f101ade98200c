#pragma once

#include "base/failures/failure.h"
#include "core/network/bounded_network_access.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kelvara::protocol {
class AuthorizedHttpClient;
class HttpCancel;
} // namespace kelvara::protocol

namespace kelvara::feedback {

// Posts reports to "/internal/feedback" through the shared authorised client: the report's
// JSON alone, or a form with it under "data" and the media streamed from disk.
class FeedbackApiClient {
public:
    FeedbackApiClient(std::shared_ptr<protocol::AuthorizedHttpClient> http,
                      std::function<QUrl()> mainUrl);

    QCoro::Task<FailureOr<net::HttpReply>> postReport(QByteArray reportJson);
    // photos and videos: local paths, each sent under its own file name.
    QCoro::Task<FailureOr<net::HttpReply>> postForm(QByteArray reportJson, QStringList photos,
                                                    QStringList videos,
                                                    std::shared_ptr<protocol::HttpCancel> cancel);

private:
    [[nodiscard]] QUrl endpoint() const;

    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
    std::function<QUrl()> m_mainUrl;
};

} // namespace kelvara::feedback
