/*
 * Turns a feedback report into JSON, posts it through the API client alone or with media, and
 * reduces the reply to Unit or a typed failure. Both send methods follow one path: build the body,
 * await the post, judge the reply with isSuccess(), then log. The log entry is written only after
 * a 2xx status, so a failed send leaves no record here.
 */
#include "features/feedback/data/feedback_repository.h"

#include "base/values/json_form.h"
#include "features/feedback/data/feedback_api_client.h"
#include "features/feedback/data/media_kinds.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/http/authorized_http_client.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kelvara::feedback {
namespace {

QByteArray jsonOf(const models::FeedbackReport &report)
{
    return QByteArray::fromStdString(toJson(report).dump());
}

// The reply is tested first because a transport failure has no status to read. After that 200 to
// 299 count as success: 204 passes, 302 does not.
bool isSuccess(const FailureOr<net::HttpReply> &reply)
{
    return reply && reply->status >= 200 && reply->status < 300;
}

// A body that is not JSON parses to a null document, so isObject() is false and the caller falls
// back to the general failure. A message that is not a string reads as empty and does not match
// either.
bool refusesDimensions(const FailureOr<net::HttpReply> &reply)
{
    if (!reply)
        return false;
    const QJsonDocument body = QJsonDocument::fromJson(reply->body);
    return body.isObject() &&
           body.object().value(u"message"_s).toString().contains(u"PHOTO_INVALID_DIMENSIONS"_s);
}

} // namespace

FeedbackRepository::FeedbackRepository(std::shared_ptr<FeedbackApiClient> client,
                                       std::shared_ptr<protocol::EventLogSink> log)
    : m_client(std::move(client))
    , m_log(std::move(log))
{
}

QCoro::Task<FailureOr<Unit>> FeedbackRepository::sendFeedback(models::FeedbackReport report)
{
    auto posting = m_client->postReport(jsonOf(report));
    const FailureOr<net::HttpReply> reply = co_await posting;
    if (!isSuccess(reply))
        co_return failureOf(SendFeedbackFailure{});
    m_log->logEvent(protocol::LogEventType::sendFeedback, protocol::LogType::info,
                    u"Feedback sent successfully: "_s + toText(report));
    co_return Unit{};
}

// The report is taken by value and not moved into the JSON, because the log line still reads it
// after the wait. Photos and videos each keep the order they had in files.
QCoro::Task<FailureOr<Unit>> FeedbackRepository::sendFeedbackWithFiles(
    QStringList files, std::shared_ptr<protocol::HttpCancel> cancel, models::FeedbackReport report)
{
    QStringList photos, videos;
    for (const QString &path : std::as_const(files)) {
        const MediaKind kind = mediaKindOf(path);
        if (kind == MediaKind::photo)
            photos << path;
        else if (kind == MediaKind::video)
            videos << path;
    }
    auto posting = m_client->postForm(jsonOf(report), photos, videos, std::move(cancel));
    const FailureOr<net::HttpReply> reply = co_await posting;
    if (!isSuccess(reply)) {
        // The server's word on the pictures comes with a refused status.
        if (refusesDimensions(reply))
            co_return failureOf(InvalidPhotoDimensionsFailure{});
        co_return failureOf(SendFeedbackFailure{});
    }
    m_log->logEvent(protocol::LogEventType::sendFeedbackWithFiles, protocol::LogType::info,
                    u"Feedback with files sent successfully: "_s + toText(report) + u", Files: "_s +
                        (photos + videos).join(u", "_s));
    co_return Unit{};
}

} // namespace kelvara::feedback
