/*
 * Carries the calls for background images over two routes: list, delete and select go to m_calls,
 * while the image bytes go through m_http. Upload and download check their input, send, and fold
 * the reply into a FailureOr. A failure of the sending passes through as it is, and a status
 * outside 200 to 299 becomes an UnexpectedFailure. Neither coroutine touches the client's members
 * after its co_await.
 */
#include "features/meeting_session/data/backgrounds_api_client.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/data/background_files.h"
#include "platform/url_launcher/url_launcher.h"

#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {
// A redirect status that gets this far counts as a failure too.
bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// The whole image as the limit allows, and the short answer after it.
constexpr net::ReplyLimits kImageReplyLimits{kMaxBackgroundBytes, net::kPictureReplyLimits.total,
                                             net::kPictureReplyLimits.stall};
} // namespace

BackgroundsApiClient::BackgroundsApiClient(std::unique_ptr<protocol::BackgroundCalls> calls,
                                           QUrl webBase,
                                           std::shared_ptr<protocol::AuthorizedHttpClient> http,
                                           QObject *parent)
    : QObject(parent)
    , m_calls(std::move(calls))
    , m_uploadEndpoint(std::move(webBase))
    , m_http(std::move(http))
{
    // Replaces whatever path the web base had; its scheme, host and port stay.
    m_uploadEndpoint.setPath(u"/auth/v2/background"_s);
}

QCoro::Task<protocol::CallResult<models::GetBackgroundsResponseModel>>
BackgroundsApiClient::fetchBackgroundsPage()
{
    return m_calls->getBackgrounds(models::GetBackgroundsRequestModel{});
}

QCoro::Task<protocol::CallResult<Unit>> BackgroundsApiClient::sendDeleteBackground(qint64 id)
{
    return m_calls->deleteBackground(id);
}

QCoro::Task<protocol::CallResult<Unit>> BackgroundsApiClient::sendSelectedBackground(qint64 id)
{
    return m_calls->updateSelectedBackground(id);
}

QCoro::Task<FailureOr<Unit>> BackgroundsApiClient::postBackgroundImage(QByteArray image,
                                                                       QString extension)
{
    FailureOr<Unit> result = Unit{};
    // Refused before a request is built; an image of exactly kMaxBackgroundBytes still goes.
    if (image.size() > kMaxBackgroundBytes) {
        result = failureOf(BackgroundTooLargeFailure{});
        co_return result;
    }
    // A fresh name for each upload, so the user's own file name is not sent. The extension is
    // expected without its dot: "png" makes the name end in ".png".
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' + extension;
    // The lambda holds the image and leaves it intact, so each call can build a complete form. The
    // name is made outside it, so such forms would all carry the same one.
    protocol::FormBody form{[image = std::move(image), name] {
        auto parts = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       u"form-data; name=\"image\"; filename=\"%1\""_s.arg(name));
        // Shares the captured bytes; moving them out would leave a second form empty.
        file.setBody(image);
        parts->append(file);
        return parts;
    }};
    auto sending = m_http->send({.verb = "POST",
                                 .url = m_uploadEndpoint,
                                 .body = std::move(form),
                                 .limits = net::kUploadAnswerLimits});
    const FailureOr<net::HttpReply> answer = co_await std::move(sending);
    if (!answer)
        result = failureOf(answer.error());
    else if (!isSuccess(answer->status))
        result = failureOf(UnexpectedFailure{u"HTTP "_s + QString::number(answer->status)});
    co_return result;
}

QCoro::Task<FailureOr<QByteArray>>
BackgroundsApiClient::downloadBackgroundBytes(models::BackgroundModel model)
{
    // Starts as the failure for a missing url, which the first exit returns as it is; each later
    // outcome overwrites it.
    FailureOr<QByteArray> result =
        failureOf(UnexpectedFailure{u"Cannot download background: url is null"_s});
    if (!model.url)
        co_return result;
    const QUrl url(*model.url);
    // Checked before anything is sent, since the address comes from the list. The message names
    // just the scheme, not the whole address.
    if (!platform::isWebAddress(url)) {
        result = failureOf(UnexpectedFailure{u"Not a web address: "_s + url.scheme()});
        co_return result;
    }
    // The images come from wherever the list points: no session headers go there.
    auto reading = m_http->send({.url = url, .limits = kImageReplyLimits, .withSession = false});
    // The outcomes are told apart in order: no reply, a bad status, an empty body, then the image.
    // A 404 with a page in its body thus ends as a failure and not as image bytes.
    const FailureOr<net::HttpReply> answer = co_await std::move(reading);
    if (!answer)
        result = failureOf(answer.error());
    else if (!isSuccess(answer->status))
        result = failureOf(UnexpectedFailure{u"HTTP "_s + QString::number(answer->status)});
    else if (answer->body.isEmpty())
        result = failureOf(UnexpectedFailure{u"The reply holds no image"_s});
    else
        result = answer->body;
    co_return result;
}

} // namespace kelvara::room
