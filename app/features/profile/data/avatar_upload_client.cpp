#include "features/profile/data/avatar_upload_client.h"

#include "base/failures/shown_failure.h"
#include "base/state/failure_or_task.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
bool looksLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 &&
           uchar(bytes[2]) == 0xFF;
}

} // namespace

AvatarUploadClient::AvatarUploadClient(QUrl webBase,
                                       std::shared_ptr<protocol::AuthorizedHttpClient> http,
                                       net::ReplyLimits limits)
    : m_endpoint(std::move(webBase))
    , m_http(std::move(http))
    , m_limits(limits)
{
    m_endpoint.setPath(u"/upload/api/v1/avatar"_s);
}

void AvatarUploadClient::cancel()
{
    if (m_running)
        m_running->cancel();
}

QCoro::Task<FailureOr<net::HttpReply>> AvatarUploadClient::send(QByteArray jpeg)
{
    protocol::HttpRequest request{.verb = "DELETE", .url = m_endpoint, .limits = m_limits};
    if (!jpeg.isEmpty()) {
        // A fresh name each time: the server keeps photos by it.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpeg"_s;
        request.verb = "POST";
        request.body = protocol::FormBody{[jpeg, name] {
            auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
            QHttpPart file;
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(name));
            file.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
            file.setBody(jpeg);
            form->append(file);
            return form;
        }};
    }
    m_running = std::make_shared<protocol::HttpCancel>();
    auto sending = m_http->send(std::move(request), m_running); // named: see failure_or_task.h
    FailureOr<net::HttpReply> result = co_await std::move(sending);
    co_return result;
}

QCoro::Task<FailureOr<QString>> AvatarUploadClient::upload(QByteArray jpeg)
{
    // One named result: g++ 12 mishandles converting co_returns into FailureOr<QString>.
    FailureOr<QString> result = failureOf(LoadAvatarFailure{});
    if (jpeg.size() > kMaxBytes) {
        result = failureOf(FileTooLargeFailure{});
        co_return result;
    }
    if (!looksLikeJpeg(jpeg))
        co_return result;
    const auto reply = co_await send(jpeg);
    if (!reply) {
        result = failureOf(shownFailure(reply.error(), LoadAvatarFailure{}));
        co_return result;
    }
    if (reply->status < 200 || reply->status >= 300) {
        qWarning().noquote() << "uploadAvatar failed: HTTP" << reply->status;
        co_return result;
    }
    const QJsonValue url = QJsonDocument::fromJson(reply->body).object().value(u"url"_s);
    if (url.isString() && !url.toString().isEmpty())
        result = url.toString();
    co_return result;
}

QCoro::Task<FailureOr<Unit>> AvatarUploadClient::remove()
{
    const auto reply = co_await send({});
    FailureOr<Unit> result = Unit{};
    if (!reply) {
        result = failureOf(shownFailure(reply.error(), DeleteAvatarFailure{}));
    } else if (reply->status < 200 || reply->status >= 300) {
        qWarning().noquote() << "deleteAvatar failed: HTTP" << reply->status;
        result = failureOf(DeleteAvatarFailure{});
    }
    co_return result;
}

} // namespace kelvara::profile
