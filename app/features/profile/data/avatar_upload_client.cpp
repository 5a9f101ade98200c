#include "features/profile/data/avatar_upload_client.h"

#include "base/failures/shown_failure.h"
#include "base/state/failure_or_task.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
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

AvatarUploadClient::AvatarUploadClient(QUrl webBase, const QSslConfiguration &tls,
                                       AuthHeaders authHeaders, OnUnauthorized onUnauthorized,
                                       net::ReplyLimits limits, QObject *parent)
    : QObject(parent)
    , m_endpoint(std::move(webBase))
    , m_tls(tls)
    , m_authHeaders(std::move(authHeaders))
    , m_onUnauthorized(std::move(onUnauthorized))
    , m_limits(limits)
{
    m_endpoint.setPath(u"/upload/api/v1/avatar"_s);
}

void AvatarUploadClient::cancel()
{
    if (m_running)
        m_running->abort();
}

QCoro::Task<AvatarUploadClient::Reply> AvatarUploadClient::send(QByteArray jpeg)
{
    QNetworkRequest request(m_endpoint);
    request.setSslConfiguration(m_tls);
    for (const auto &[name, value] : m_authHeaders())
        request.setRawHeader(name, value);
    QNetworkReply *reply = nullptr;
    if (jpeg.isEmpty()) {
        reply = m_network.deleteResource(request);
    } else {
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart file;
        // A fresh name each time: the server keeps photos by it.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpeg"_s;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(name));
        file.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
        file.setBody(jpeg);
        form->append(file);
        reply = m_network.post(request, form);
        form->setParent(reply);
    }
    m_running = reply;
    auto read = net::BoundedNetworkAccess::read(reply, m_limits);
    Reply result = co_await std::move(read);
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
    const auto reply = co_await sendRenewing(jpeg);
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
    const auto reply = co_await sendRenewing({});
    FailureOr<Unit> result = Unit{};
    if (!reply) {
        result = failureOf(shownFailure(reply.error(), DeleteAvatarFailure{}));
    } else if (reply->status < 200 || reply->status >= 300) {
        qWarning().noquote() << "deleteAvatar failed: HTTP" << reply->status;
        result = failureOf(DeleteAvatarFailure{});
    }
    co_return result;
}

QCoro::Task<AvatarUploadClient::Reply> AvatarUploadClient::sendRenewing(QByteArray jpeg)
{
    QPointer<AvatarUploadClient> self(this);
    auto reply = co_await send(jpeg);
    if (self && reply && reply->status == 401) {
        const bool renewed = co_await m_onUnauthorized(); // g++ 12: no co_await inside && or ?:
        if (renewed && self)
            reply = co_await send(jpeg);
    }
    co_return reply;
}

} // namespace kelvara::profile
