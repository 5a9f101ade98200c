#include "features/meeting_session/data/backgrounds_api_client.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/data/background_files.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QPointer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {
bool isHttpAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"https"_s || scheme == u"http"_s);
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// The whole image as the limit allows, and the short answer after it.
constexpr net::ReplyLimits kImageReplyLimits{kMaxBackgroundBytes, net::kPictureReplyLimits.total,
                                             net::kPictureReplyLimits.stall};
} // namespace

BackgroundsApiClient::BackgroundsApiClient(std::unique_ptr<protocol::BackgroundCalls> calls,
                                           QUrl webBase, const QSslConfiguration &tls,
                                           AuthHeaders authHeaders, OnUnauthorized onUnauthorized,
                                           QObject *parent)
    : QObject(parent)
    , m_calls(std::move(calls))
    , m_uploadEndpoint(std::move(webBase))
    , m_tls(tls)
    , m_authHeaders(std::move(authHeaders))
    , m_onUnauthorized(std::move(onUnauthorized))
{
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
    if (image.size() > kMaxBackgroundBytes) {
        result = failureOf(BackgroundTooLargeFailure{});
        co_return result;
    }
    QNetworkRequest request(m_uploadEndpoint);
    request.setSslConfiguration(m_tls);
    for (const auto &[name, value] : m_authHeaders())
        request.setRawHeader(name, value);
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' + extension;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   u"form-data; name=\"image\"; filename=\"%1\""_s.arg(name));
    file.setBody(image);
    form->append(file);
    QNetworkReply *reply = m_authorized.post(request, form);
    form->setParent(reply);
    QPointer<BackgroundsApiClient> self(this);
    auto reading = net::BoundedNetworkAccess::read(reply, net::kUploadAnswerLimits);
    const FailureOr<net::HttpReply> answer = co_await reading;
    if (!answer) {
        result = failureOf(answer.error());
    } else if (!isSuccess(answer->status)) {
        if (answer->status == 401 && self) {
            auto renewing = m_onUnauthorized();
            co_await renewing;
        }
        result = failureOf(UnexpectedFailure{u"HTTP "_s + QString::number(answer->status)});
    }
    co_return result;
}

QCoro::Task<FailureOr<QByteArray>>
BackgroundsApiClient::downloadBackgroundBytes(models::BackgroundModel model)
{
    FailureOr<QByteArray> result =
        failureOf(UnexpectedFailure{u"Cannot download background: url is null"_s});
    if (!model.url)
        co_return result;
    const QUrl url(*model.url);
    if (!isHttpAddress(url)) {
        result = failureOf(UnexpectedFailure{u"Not a web address: "_s + url.scheme()});
        co_return result;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    auto reading = net::BoundedNetworkAccess::read(m_plain.get(request), kImageReplyLimits);
    const FailureOr<net::HttpReply> answer = co_await reading;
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
