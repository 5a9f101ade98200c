/*
 * Sends the chat's pictures and log files as multipart POSTs and turns the replies into values or
 * failures. Both uploads take the same path: endpoint() makes the address, a FormBody callable
 * builds the form, the shared client sends it, and replyObject() screens the answer before its
 * fields are used. A transport error is passed on as the client gave it.
 */
#include "features/support/data/support_http_uploads.h"

#include "protocol/http/authorized_http_client.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

Q_LOGGING_CATEGORY(lcSupportUploads, "kelvara.support.uploads")

QHttpPart filePart(const QString &fileName, const QString &contentType)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   u"form-data; name=\"uploadFile\"; filename=\"%1\""_s.arg(fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return part;
}

// The reply's JSON object when the status is a success; the failure otherwise.
FailureOr<QJsonObject> replyObject(const FailureOr<net::HttpReply> &reply, const char *what)
{
    if (!reply)
        return failureOf(reply.error());
    // Anything outside 200 to 299 fails, redirects included: 201 goes on to the body, 302 does
    // not. The body of a failed reply is left unread.
    if (reply->status < 200 || reply->status >= 300) {
        qCWarning(lcSupportUploads) << what << "failed: HTTP" << reply->status;
        return failureOf(ServerErrorFailure{});
    }
    const QJsonDocument json = QJsonDocument::fromJson(reply->body);
    // Qt gives an empty object for a document that is not one, so the lookup may come before the
    // isObject() test. A missing, empty or non-string url ends in the same failure.
    const QString url = json.object().value(u"url"_s).toString();
    if (!json.isObject() || url.isEmpty())
        return failureOf(JsonFormatFailure{u"url"_s, u"Required keys are missing: url"_s,
                                           u"UploadedFileResponse"_s});
    return json.object();
}

} // namespace

SupportHttpUploads::SupportHttpUploads(std::shared_ptr<protocol::AuthorizedHttpClient> http,
                                       std::function<QUrl()> mainUrl)
    : m_http(std::move(http))
    , m_mainUrl(std::move(mainUrl))
{
}

// Asks m_mainUrl on each call, so a changed base address is used by the next upload. setPath
// replaces the base's whole path rather than adding to it.
QUrl SupportHttpUploads::endpoint(const QString &path) const
{
    QUrl url = m_mainUrl ? m_mainUrl() : QUrl();
    url.setPath(path);
    return url;
}

QCoro::Task<FailureOr<QString>> SupportHttpUploads::uploadImage(QByteArray jpeg, QString fileName)
{
    protocol::HttpRequest request{.verb = "POST",
                                  .url = endpoint(u"/upload/api/v1/support/chat-image"_s)};
    // A callable, not a finished form: each call builds a new QHttpMultiPart from its own captured
    // copies of the bytes and the name.
    request.body = protocol::FormBody{[jpeg, fileName] {
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart file = filePart(fileName, u"image/jpeg"_s);
        file.setBody(jpeg);
        form->append(file);
        return form;
    }};
    auto sending = m_http->send(std::move(request));
    const FailureOr<net::HttpReply> reply = co_await sending;
    const FailureOr<QJsonObject> object = replyObject(reply, "uploadSupportImage");
    FailureOr<QString> url = failureOf(UploadFileFailure{});
    if (object)
        url = object->value(u"url"_s).toString();
    else
        url = failureOf(object.error());
    co_return url;
}

QCoro::Task<FailureOr<UploadedLogFile>> SupportHttpUploads::uploadLogFile(QString path,
                                                                          QString requestId)
{
    protocol::HttpRequest request{.verb = "POST", .url = endpoint(u"/upload/api/v1/file"_s)};
    request.body = protocol::FormBody{[path, requestId] {
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        // setBodyDevice does not take ownership, so the form is made the file's parent: the file
        // then lives as long as the form that reads it.
        auto *file = new QFile(path, form.get()); // read as the form goes out
        file->open(QIODevice::ReadOnly);
        QHttpPart upload = filePart(QFileInfo(path).fileName(), u"text/plain"_s);
        upload.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
        upload.setBodyDevice(file);
        form->append(upload);
        QHttpPart id;
        id.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"requestID\""_s);
        id.setBody(requestId.toUtf8());
        form->append(id);
        return form;
    }};
    auto sending = m_http->send(std::move(request));
    const FailureOr<net::HttpReply> reply = co_await sending;
    const FailureOr<QJsonObject> object = replyObject(reply, "uploadSupportLogFile");
    FailureOr<UploadedLogFile> uploaded = failureOf(UploadFileFailure{});
    // replyObject has vouched for url alone. The other texts fall back to empty and size to 0 when
    // absent; size passes through a double, exact up to 2^53.
    if (object) {
        uploaded = UploadedLogFile{
            .filename = object->value(u"filename"_s).toString(),
            .extension = object->value(u"extension"_s).toString(),
            .createdAt = object->value(u"createdAt"_s).toString(),
            .size = qint64(object->value(u"size"_s).toDouble()),
            .url = object->value(u"url"_s).toString(),
        };
    } else {
        uploaded = failureOf(object.error());
    }
    co_return uploaded;
}

} // namespace kelvara::support
