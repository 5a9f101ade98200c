#include "core/network/bounded_network_access.h"

#include "base/logging/log_values.h"
#include "core/network/tls_trust.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkRequest>

#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace kelvara::net {
namespace {
Q_LOGGING_CATEGORY(lcHttp, "kelvara.http", QtInfoMsg)

constexpr int kMaxRedirects = 5;
// Qt throttles the socket once this much waits unread, so a fast sender cannot pile up
// memory behind the reader.
constexpr qint64 kReadBufferBytes = qint64{256} * 1024;
// The body of a request that the reader redirects itself (see createRequest).
constexpr const char *kResentBody = "kelvaraResentBody";

// Keeps and sends no cookies: the clients set the few they need by hand.
class NoCookies final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// Qt's HTTP thread only hears of the read buffer's size once the request is handed to it;
// unheard, it reads a chunked body as fast as it comes, past any cap. The size is told
// again on the turn after each hand-over, when the thread has the request.
void tellReadBufferSoon(QNetworkReply *reply)
{
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(kReadBufferBytes); }, Qt::QueuedConnection);
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == u"https"_s ? 443 : url.scheme() == u"http"_s ? 80 : -1);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a redirect points, read from the address it answered.
QUrl locationOf(const QNetworkReply &reply, const QUrl &from)
{
    return from.resolved(QUrl(QString::fromUtf8(reply.rawHeader("Location"))));
}

void logTooManyRedirects(const QUrl &target)
{
    qCWarning(lcHttp).noquote() << "redirect loop: more than" << kMaxRedirects
                                << "redirects, the last to" << logs::linkForLog(target.toString());
}

QString originText(const QUrl &url)
{
    return url
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toString();
}
} // namespace

BoundedNetworkAccess::BoundedNetworkAccess(QObject *parent)
    : QNetworkAccessManager(parent)
{
    setCookieJar(new NoCookies(this));
    setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QNetworkReply *BoundedNetworkAccess::createRequest(Operation operation,
                                                   const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    // Whatever a client asked for, redirects keep to the origin and are few; loops are caught
    // by the reader.
    QNetworkRequest bound(request);
    // Qt 6.4 often breaks a 307 or 308 that sends a body again over the kept-alive connection
    // ("Unknown error"). A body held in memory is sent again by the reader instead, as a new
    // request; a streamed one is left to Qt.
    const auto *inMemory = qobject_cast<QBuffer *>(outgoingData);
    bound.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       inMemory ? QNetworkRequest::ManualRedirectPolicy
                                : QNetworkRequest::SameOriginRedirectPolicy);
    bound.setMaximumRedirectsAllowed(kMaxRedirects);
    // Qt's own check looks only at the inflation ratio, and only past 10 MB; the reader caps
    // the inflated bytes instead, whatever the ratio.
    bound.setDecompressedSafetyCheckThreshold(-1);
    bound.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    bound.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The local set-up's CA, given by the environment, besides whatever the client trusts.
    if (bound.url().scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0)
        bound.setSslConfiguration(withConfiguredCa(bound.sslConfiguration()));
    QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, bound, outgoingData);
    if (inMemory)
        reply->setProperty(kResentBody, inMemory->data());
    // Handed over already when it has no body; later when it has one, and once per redirect.
    reply->setReadBufferSize(kReadBufferBytes);
    if (!connect(reply, SIGNAL(startHttpRequest()), this, SLOT(onRequestHandedOver())))
        qCWarning(lcHttp) << "cannot follow the HTTP thread; a reply may outgrow its cap";
    return reply;
}

void BoundedNetworkAccess::onRequestHandedOver()
{
    if (auto *reply = qobject_cast<QNetworkReply *>(sender()))
        tellReadBufferSoon(reply);
}

QCoro::Task<FailureOr<HttpReply>> BoundedNetworkAccess::read(QNetworkReply *reply,
                                                             ReplyLimits limits)
{
    auto *reader = new BoundedReplyReader(reply, limits); // settles on a later turn
    auto finished = qCoro(reader, &BoundedReplyReader::finished);
    co_await std::move(finished);
    FailureOr<HttpReply> result = reader->takeResult();
    reader->deleteLater();
    co_return result;
}

void BoundedNetworkAccess::read(QNetworkReply *reply, ReplyLimits limits, QObject *context,
                                std::function<void(FailureOr<HttpReply>)> done)
{
    auto *reader = new BoundedReplyReader(reply, limits);
    QObject::connect(reader, &BoundedReplyReader::finished, context,
                     [reader, done = std::move(done)] { done(reader->takeResult()); });
    QObject::connect(reader, &BoundedReplyReader::finished, reader, &QObject::deleteLater);
}

BoundedReplyReader::BoundedReplyReader(QNetworkReply *reply, ReplyLimits limits)
    : m_reply(reply)
    , m_limits(limits)
    , m_origin(reply->url())
    , m_visited{reply->url()}
{
    m_total.setSingleShot(true);
    m_stall.setSingleShot(true);
    connect(&m_total, &QTimer::timeout, this, [this] {
        qCWarning(lcHttp).noquote() << "reply from" << originText(m_origin) << "took too long";
        fail(DeadlineExceededFailure{});
    });
    connect(&m_stall, &QTimer::timeout, this, [this] {
        qCWarning(lcHttp).noquote() << "reply from" << originText(m_origin) << "stalled";
        fail(DeadlineExceededFailure{});
    });
    attach(reply);
    m_total.start(m_limits.total);
}

void BoundedReplyReader::attach(QNetworkReply *reply)
{
    m_reply = reply;
    const auto moved = [this] { m_stall.start(m_limits.stall); };
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReplyReader::onReadyRead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyReader::onMetaData);
    connect(reply, &QNetworkReply::uploadProgress, this, moved);
    connect(reply, &QNetworkReply::redirected, this, &BoundedReplyReader::onRedirected);
    connect(reply, &QNetworkReply::finished, this, &BoundedReplyReader::onReplyFinished);
    connect(reply, &QObject::destroyed, this, [this] {
        m_reply.clear();
        fail(CancelledFailure{});
    });
    m_stall.start(m_limits.stall);
    if (reply->isFinished())
        QMetaObject::invokeMethod(
            this, [this] { onReplyFinished(); }, Qt::QueuedConnection);
}

void BoundedReplyReader::onMetaData()
{
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toLongLong() > m_limits.maxBytes) {
        qCWarning(lcHttp).noquote() << "reply from" << originText(m_origin) << "announces"
                                    << declared.toLongLong() << "bytes, refused";
        fail(ResourceExhaustedFailure{});
    }
}

void BoundedReplyReader::onReadyRead()
{
    if (isDone() || !m_reply)
        return;
    m_stall.start(m_limits.stall);
    if (m_body.size() + m_reply->bytesAvailable() > m_limits.maxBytes) {
        qCWarning(lcHttp).noquote() << "reply from" << originText(m_origin) << "exceeds"
                                    << m_limits.maxBytes << "bytes, aborted";
        fail(ResourceExhaustedFailure{});
        return;
    }
    m_body += m_reply->readAll();
}

void BoundedReplyReader::onRedirected(const QUrl &target)
{
    // Qt has checked the origin already; this guards against a policy changed by mistake.
    const QUrl resolved = m_visited.constLast().resolved(target);
    if (!sameOrigin(m_origin, resolved)) {
        qCWarning(lcHttp).noquote() << "redirect from" << originText(m_origin) << "to"
                                    << originText(resolved) << "refused: another origin";
        fail(ConnectionFailure{});
        return;
    }
    if (m_visited.contains(resolved.adjusted(QUrl::RemoveFragment))) {
        qCWarning(lcHttp).noquote()
            << "redirect loop:" << logs::linkForLog(resolved.toString()) << "asked for again";
        fail(RedirectLoopFailure{});
        return;
    }
    m_visited.append(resolved.adjusted(QUrl::RemoveFragment));
}

bool BoundedReplyReader::followedItself(int status)
{
    const QVariant body = m_reply->property(kResentBody);
    if (!body.isValid() || !isRedirect(status))
        return false;
    const QUrl target = locationOf(*m_reply, m_visited.constLast());
    if (m_visited.size() > kMaxRedirects) {
        logTooManyRedirects(target);
        fail(RedirectLoopFailure{});
        return true;
    }
    onRedirected(target);
    if (isDone())
        return true;
    // As Qt does: 303, and 301 or 302 after a POST, ask again with GET; 307 and 308 send the
    // same method and body.
    QNetworkRequest request = m_reply->request();
    request.setUrl(m_visited.constLast());
    const QByteArray verb =
        m_reply->operation() == QNetworkAccessManager::CustomOperation
            ? request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray()
        : m_reply->operation() == QNetworkAccessManager::PutOperation    ? "PUT"_ba
        : m_reply->operation() == QNetworkAccessManager::DeleteOperation ? "DELETE"_ba
                                                                         : "POST"_ba;
    const bool asGet = status == 303 || ((status == 301 || status == 302) && verb == "POST");
    m_body.clear(); // the redirect's own body
    QNetworkAccessManager *network = m_reply->manager();
    QNetworkReply *previous = m_reply;
    previous->disconnect(this);
    previous->deleteLater();
    if (asGet) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        request.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
    }
    attach(asGet ? network->get(request)
                 : network->sendCustomRequest(request, verb, body.toByteArray()));
    return true;
}

void BoundedReplyReader::onReplyFinished()
{
    if (isDone() || !m_reply)
        return;
    onReadyRead();
    if (isDone())
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() == QNetworkReply::NoError && followedItself(status))
        return;
    if (m_reply->error() == QNetworkReply::OperationCanceledError) {
        fail(CancelledFailure{});
        return;
    }
    if (m_reply->error() == QNetworkReply::TooManyRedirectsError) {
        logTooManyRedirects(locationOf(*m_reply, m_visited.constLast()));
        fail(RedirectLoopFailure{});
        return;
    }
    if (status >= 300 && status < 400) {
        // A redirect left standing: Qt follows none to another origin or scheme (file:, ftp:).
        const QUrl target = locationOf(*m_reply, m_visited.constLast());
        qCWarning(lcHttp).noquote()
            << "redirect from" << originText(m_origin) << "to"
            << logs::linkForLog(target.toString()) << "refused:" << m_reply->errorString();
        fail(ConnectionFailure{});
        return;
    }
    // An error under an HTTP error status is that status, told as a reply; any other (a body
    // that does not inflate) breaks the reply.
    if (m_reply->error() != QNetworkReply::NoError && status < 400) {
        qCWarning(lcHttp).noquote()
            << "request to" << originText(m_origin) << "failed:" << m_reply->errorString();
        fail(ConnectionFailure{});
        return;
    }
    settle(HttpReply{status, std::exchange(m_body, {}), m_reply->rawHeaderPairs()});
}

void BoundedReplyReader::fail(Failure failure)
{
    if (isDone())
        return;
    m_body = QByteArray(); // gives the memory back now, not when the reader goes
    settle(std::unexpected(std::move(failure)));
}

void BoundedReplyReader::settle(FailureOr<HttpReply> result)
{
    m_result = std::move(result);
    m_total.stop();
    m_stall.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
    // A later turn: the waiting side may close the client, which takes the reply with it.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
}

} // namespace kelvara::net
