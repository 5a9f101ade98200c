#include "features/profile/data/avatar_upload_client.h"

#include "core/state/failure_or_task.h"

#include <QCoroNetworkReply>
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
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}
} // namespace

AvatarUploadClient::AvatarUploadClient(QUrl webBase, QSslConfiguration tls, AuthHeaders authHeaders,
                                       OnUnauthorized onUnauthorized, QObject *parent)
    : QObject(parent), m_endpoint(std::move(webBase)), m_tls(std::move(tls)),
      m_authHeaders(std::move(authHeaders)), m_onUnauthorized(std::move(onUnauthorized))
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
    QPointer<AvatarUploadClient> self(this);
    QNetworkRequest request(m_endpoint);
    request.setSslConfiguration(m_tls);
    request.setTransferTimeout(60000);
    for (const auto &[name, value] : m_authHeaders())
        request.setRawHeader(name, value);
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart file;
        // A fresh name each time: the server keeps photos by it.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpeg"_s;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(name));
        file.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
        file.setBody(jpeg);
        form->append(file);
    QNetworkReply *reply = m_network.post(request, form);
    form->setParent(reply);
    m_running = reply;
    co_await qCoro(reply).waitForFinished(std::chrono::seconds(70));
    if (!self)
        co_return Reply{0, {}, true, u"closed"_s};
    reply->deleteLater();
    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.cancelled = reply->error() == QNetworkReply::OperationCanceledError;
    result.error = reply->errorString();
    result.body = reply->readAll();
    co_return result;
}

QCoro::Task<FailureOr<QString>> AvatarUploadClient::upload(QByteArray jpeg)
{
    if (jpeg.size() > kMaxBytes)
        co_return failureOf(FileTooLargeFailure{});
    if (!looksLikeJpeg(jpeg))
        co_return failureOf(LoadAvatarFailure{});
    QPointer<AvatarUploadClient> self(this);
    auto reply = co_await send(jpeg);
    if (self && reply.status == 401) {
        const bool renewed = co_await m_onUnauthorized(); // g++ 12: no co_await inside && or ?:
        if (renewed && self)
            reply = co_await send(jpeg);
    }
    if (reply.cancelled)
        co_return failureOf(CancelledFailure{});
    if (reply.status < 200 || reply.status >= 300) {
        qWarning().noquote() << "uploadAvatar failed:" << reply.status << reply.error;
        co_return failureOf(LoadAvatarFailure{});
    }
    const QJsonValue url = QJsonDocument::fromJson(reply.body).object().value(u"url"_s);
    if (!url.isString() || url.toString().isEmpty())
        co_return failureOf(LoadAvatarFailure{});
    co_return url.toString();
}

} // namespace kelvara::profile
