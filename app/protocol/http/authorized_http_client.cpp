#include "protocol/http/authorized_http_client.h"

#include "base/logging/log_values.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {
Q_LOGGING_CATEGORY(lcWeb, "kelvara.web", QtInfoMsg)

FailureOr<net::HttpReply> cancelled()
{
    return std::unexpected(Failure(CancelledFailure{}));
}

} // namespace

void HttpCancel::cancel()
{
    m_cancelled = true;
    if (m_running)
        m_running->abort();
}

AuthorizedHttpClient::AuthorizedHttpClient(const QSslConfiguration &tls, CurrentHeaders headers,
                                           OnUnauthorized onUnauthorized, QObject *parent)
    : QObject(parent)
    , m_tls(tls)
    , m_headers(std::move(headers))
    , m_onUnauthorized(std::move(onUnauthorized))
{
}

QCoro::Task<FailureOr<net::HttpReply>>
AuthorizedHttpClient::send(HttpRequest request, std::shared_ptr<HttpCancel> cancel)
{
    if (!cancel)
        cancel = std::make_shared<HttpCancel>();
    QPointer<AuthorizedHttpClient> self(this);
    auto first = sendOnce(request, cancel); // named: g++ 12 and awaited temporaries
    FailureOr<net::HttpReply> reply = co_await std::move(first);
    if (!self || !reply || reply->status != 401 || !request.withSession || !m_onUnauthorized)
        co_return reply;
    auto renewing = m_onUnauthorized();
    const bool renewed = co_await std::move(renewing);
    if (!self || cancel->isCancelled()) {
        reply = cancelled();
        co_return reply;
    }
    if (!renewed)
        co_return reply;
    auto again = sendOnce(request, cancel);
    reply = co_await std::move(again);
    co_return reply;
}

QCoro::Task<FailureOr<net::HttpReply>>
AuthorizedHttpClient::sendOnce(const HttpRequest &request, std::shared_ptr<HttpCancel> cancel)
{
    FailureOr<net::HttpReply> result = cancelled();
    if (cancel->isCancelled())
        co_return result;
    const QString address = logs::linkForLog(request.url.toString());
    if (!isSecureOrLoopback(request.url)) {
        qCWarning(lcWeb).noquote() << "refused to send in the clear:" << address;
        result = std::unexpected(Failure(ConnectionFailure{}));
        co_return result;
    }
    QNetworkReply *reply = start(request);
    if (!reply) {
        qCWarning(lcWeb).noquote() << "cannot read the file to send to" << address;
        result = std::unexpected(Failure(UnexpectedFailure{}));
        co_return result;
    }
    cancel->m_running = reply;
    QElapsedTimer elapsed;
    elapsed.start();
    auto reading = net::BoundedNetworkAccess::read(reply, request.limits);
    result = co_await std::move(reading);
    if (result)
        qCInfo(lcWeb).noquote() << request.verb << address << "->" << result->status << "in"
                                << elapsed.elapsed() << "ms";
    else
        qCInfo(lcWeb).noquote() << request.verb << address
                                << "failed:" << failureText(result.error());
    co_return result;
}

QNetworkReply *AuthorizedHttpClient::start(const HttpRequest &request)
{
    QNetworkRequest out(request.url);
    out.setSslConfiguration(m_tls);
    for (const auto &[name, value] : request.headers)
        out.setRawHeader(name, value);
    if (request.withSession && m_headers)
        addSessionHeaders(out, m_headers());
    return std::visit(
        [&](const auto &body) -> QNetworkReply * {
            using Body = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<Body, NoBody>) {
                return m_network.sendCustomRequest(out, request.verb);
            } else if constexpr (std::is_same_v<Body, BytesBody>) {
                out.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
                return m_network.sendCustomRequest(out, request.verb, body.bytes);
            } else if constexpr (std::is_same_v<Body, FormBody>) {
                std::unique_ptr<QHttpMultiPart> form = body.make();
                QNetworkReply *reply = m_network.sendCustomRequest(out, request.verb, form.get());
                form.release()->setParent(reply);
                return reply;
            } else {
                auto file = std::make_unique<QFile>(body.path);
                if (!file->open(QIODevice::ReadOnly))
                    return nullptr;
                out.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
                out.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
                QNetworkReply *reply = m_network.sendCustomRequest(out, request.verb, file.get());
                file.release()->setParent(reply);
                return reply;
            }
        },
        request.body);
}

} // namespace kelvara::protocol
