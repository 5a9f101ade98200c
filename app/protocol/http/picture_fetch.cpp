#include "protocol/http/picture_fetch.h"

#include "core/network/http_reply_limits.h"
#include "protocol/http/authorized_http_client.h"

namespace kelvara::protocol {

QCoro::Task<FailureOr<QByteArray>> fetchPictureBytes(AuthorizedHttpClient &http, QUrl url,
                                                     bool withSession)
{
    HttpRequest request{
        .url = std::move(url), .limits = net::kPictureReplyLimits, .withSession = withSession};
    auto sending = http.send(std::move(request));
    FailureOr<net::HttpReply> reply = co_await sending;
    FailureOr<QByteArray> bytes = failureOf(DownloadFileFailure{});
    if (!reply)
        bytes = failureOf(reply.error());
    else if (reply->status >= 200 && reply->status < 300)
        bytes = std::move(reply->body);
    co_return bytes;
}

} // namespace kelvara::protocol
