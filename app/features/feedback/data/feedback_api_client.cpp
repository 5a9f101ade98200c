/*
 * Posts a feedback report to one endpoint in two ways: as plain JSON, or as a multipart form that
 * adds photo and video files. Both build the request, hand it to the shared HTTP client and return
 * its reply or failure unchanged; only the form takes a cancel handle.
 */
#include "features/feedback/data/feedback_api_client.h"

#include "protocol/http/authorized_http_client.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace kelvara::feedback {
namespace {

void appendFile(QHttpMultiPart &form, const QString &name, const QString &path)
{
    // A part only points at its device, so the form owns the file as parent and keeps it alive as
    // long as itself.
    auto *file = new QFile(path, &form); // read as the form goes out
    file->open(QIODevice::ReadOnly);
    QHttpPart part;
    part.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        u"form-data; name=\"%1\"; filename=\"%2\""_s.arg(name, QFileInfo(path).fileName()));
    // The type is judged by the file name alone, without reading the content.
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name());
    part.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
    part.setBodyDevice(file);
    form.append(part);
}

} // namespace

FeedbackApiClient::FeedbackApiClient(std::shared_ptr<protocol::AuthorizedHttpClient> http,
                                     std::function<QUrl()> mainUrl)
    : m_http(std::move(http))
    , m_mainUrl(std::move(mainUrl))
{
}

QUrl FeedbackApiClient::endpoint() const
{
    QUrl url = m_mainUrl ? m_mainUrl() : QUrl();
    // Replaces whatever path the main URL carries; the URL is asked for anew with each request.
    url.setPath(u"/internal/feedback"_s);
    return url;
}

QCoro::Task<FailureOr<net::HttpReply>> FeedbackApiClient::postReport(QByteArray reportJson)
{
    protocol::HttpRequest request{.verb = "POST", .url = endpoint()};
    request.body = protocol::BytesBody{std::move(reportJson), "application/json"};
    co_return co_await m_http->send(std::move(request));
}

QCoro::Task<FailureOr<net::HttpReply>>
FeedbackApiClient::postForm(QByteArray reportJson, QStringList photos, QStringList videos,
                            std::shared_ptr<protocol::HttpCancel> cancel)
{
    protocol::HttpRequest request{.verb = "POST", .url = endpoint()};
    // The body is a function that builds a new form on each call, so it holds its own copies of
    // the JSON and the paths.
    request.body = protocol::FormBody{[reportJson, photos, videos] {
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart data;
        data.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"data\""_s);
        data.setBody(reportJson);
        form->append(data);
        for (const QString &path : photos)
            appendFile(*form, u"photos"_s, path);
        for (const QString &path : videos)
            appendFile(*form, u"videos"_s, path);
        return form;
    }};
    co_return co_await m_http->send(std::move(request), std::move(cancel));
}

} // namespace kelvara::feedback
