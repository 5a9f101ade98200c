#include "features/chat/data/chat_remote_source.h"

#include "base/state/failure_or_task.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "platform/files/file_downloads.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace kelvara::chat {

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcChatSource, "kelvara.chat.source")

// Whatever the picked file's format, what goes out labelled image/jpeg is JPEG.
std::optional<QByteArray> asJpeg(const QByteArray &image)
{
    const QImage decoded = QImage::fromData(image);
    if (decoded.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!decoded.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", 90))
        return std::nullopt;
    return jpeg;
}
} // namespace

ChatRemoteSource::ChatRemoteSource(std::unique_ptr<protocol::ChatCalls> calls,
                                   ChatCentrifugeServiceImpl &service, ChatUploadSettings uploads,
                                   ChatDownloadSettings downloads)
    : m_calls(std::move(calls))
    , m_service(service)
    , m_uploads(std::move(uploads))
    , m_downloads(std::move(downloads))
{
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::uploadChatImage(QByteArray image,
                                                                  QString requestId)
{
    auto encoding = QtConcurrent::run([image = std::move(image)] { return asJpeg(image); });
    const std::optional<QByteArray> jpeg = co_await encoding;
    if (!jpeg)
        co_return failureOf(UnexpectedFailure{u"The file is not an image"_s});
    QHttpPart file;
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpeg"_s;
    file.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(name));
    file.setBody(*jpeg);
    auto posting = postUpload(u"chat-image"_s, file, nullptr, std::move(requestId));
    FailureOr<QString> posted = co_await posting;
    co_return posted;
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::uploadChatFile(QString path, QString requestId)
{
    // Streamed from the disk: a file of 100 MB is never held in memory.
    auto body = std::make_unique<QFile>(path);
    if (!body->open(QIODevice::ReadOnly))
        co_return failureOf(UnexpectedFailure{u"The file cannot be read"_s});
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype point = fileName.lastIndexOf(u'.');
    const QString extension = point >= 0 ? fileName.mid(point + 1) : QString();
    // The name goes inside a quoted header: only the extension's plain characters travel.
    QString safeExtension;
    for (const QChar c : extension)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            safeExtension += c;
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (safeExtension.isEmpty() ? QString() : u"."_s + safeExtension);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, u"application/octet-stream"_s);
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(name));
    auto posting = postUpload(u"file"_s, file, body.release(), std::move(requestId));
    FailureOr<QString> posted = co_await posting;
    co_return posted;
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::postUpload(QString endpoint, QHttpPart file,
                                                             QIODevice *body, QString requestId)
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (body) {
        body->setParent(form);
        file.setBodyDevice(body);
    }
    form->append(file);
    QHttpPart id;
    id.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"requestID\""_s);
    id.setBody(requestId.toUtf8());
    form->append(id);
    QUrl address = m_uploads.mainUrl ? m_uploads.mainUrl() : QUrl();
    address.setPath(address.path() + u"/upload/api/v1/"_s + endpoint);
    QNetworkRequest request(address);
    request.setSslConfiguration(m_uploads.tls);
    if (m_uploads.authHeaders)
        for (const auto &[name, value] : m_uploads.authHeaders())
            request.setRawHeader(name, value);
    QNetworkReply *reply = m_network.post(request, form);
    form->setParent(reply);
    m_latestUpload = reply;
    auto reading = net::BoundedNetworkAccess::read(reply, net::kUploadAnswerLimits);
    const FailureOr<net::HttpReply> answer = co_await reading;
    if (!answer)
        co_return failureOf(answer.error());
    if (answer->status < 200 || answer->status > 299) {
        if (answer->status == 401 && m_uploads.onUnauthorized) {
            auto renewing = m_uploads.onUnauthorized();
            co_await renewing;
        }
        co_return failureOf(UnexpectedFailure{u"HTTP "_s + QString::number(answer->status)});
    }
    const QJsonValue url = QJsonDocument::fromJson(answer->body).object().value(u"url"_s);
    if (!url.isString() || url.toString().isEmpty())
        co_return failureOf(UnexpectedFailure{u"The reply has no url"_s});
    co_return url.toString();
}

void ChatRemoteSource::cancelLatestUpload()
{
    if (m_latestUpload)
        m_latestUpload->abort();
}

QCoro::Task<FailureOr<Unit>> ChatRemoteSource::downloadAttachment(QUrl url, QString name)
{
    const std::shared_ptr<platform::FileDownloads> downloads =
        m_downloads.downloads ? m_downloads.downloads() : nullptr;
    if (!downloads || downloads->folder().isEmpty())
        co_return Unit{};
    auto fetching = downloads->download(std::move(url), std::move(name));
    const FailureOr<QString> written = co_await fetching;
    if (!written)
        co_return failureOf(written.error());
    if (m_downloads.reveal)
        m_downloads.reveal(*written);
    co_return Unit{};
}

QCoro::Task<std::optional<ChatCredentials>>
ChatRemoteSource::fetchChatCredentials(QString roomId, QString displayName)
{
    // Both are under way before either is awaited.
    auto token = m_calls->getConnectionToken();
    auto info = m_calls->getChatInfo(std::move(roomId), std::move(displayName));
    const auto tokenReply = co_await token;
    const auto infoReply = co_await info;
    if (!tokenReply || !infoReply) {
        const protocol::CallError &error = !tokenReply ? tokenReply.error() : infoReply.error();
        qCDebug(lcChatSource).noquote() << "[ChatRemoteSource] no credentials:" << describe(error);
        co_return std::nullopt;
    }
    co_return ChatCredentials{*tokenReply, *infoReply};
}

QCoro::Task<FailureOr<Unit>> ChatRemoteSource::openConnection(QString roomId, QString displayName)
{
    m_roomId = roomId;
    m_displayName = displayName;
    auto fetching = fetchChatCredentials(std::move(roomId), std::move(displayName));
    const std::optional<ChatCredentials> credentials = co_await fetching;
    if (!credentials)
        co_return failureOf(CreateConnectionFailure{});
    auto connecting = m_service.createConnection(
        credentials->info.chatId, credentials->info.chatToken, credentials->connectionToken);
    FailureOr<Unit> connected = co_await connecting;
    co_return connected;
}

QCoro::Task<FailureOr<Unit>> ChatRemoteSource::sendChatRequest(models::ChatMessageRequest request)
{
    auto publishing = m_service.publishChatRequest(std::move(request));
    FailureOr<Unit> published = co_await publishing;
    co_return published;
}

FailureOr<ChatEventStream *> ChatRemoteSource::watchEvents()
{
    return m_service.watchEvents();
}

QCoro::Task<> ChatRemoteSource::closeConnection()
{
    co_await m_service.disconnect();
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::freshConnectionToken()
{
    auto asking = m_calls->getConnectionToken();
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(reply.error().isFailure() ? reply.error().failure
                                                      : Failure(UnknownFailure{}));
    co_return *reply;
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::freshChatToken()
{
    auto asking = m_calls->getChatInfo(m_roomId, m_displayName);
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(reply.error().isFailure() ? reply.error().failure
                                                      : Failure(UnknownFailure{}));
    co_return reply->chatToken;
}

} // namespace kelvara::chat
