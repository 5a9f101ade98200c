#pragma once

#include "base/failures/failure.h"
#include "core/network/http_reply_limits.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kelvara::net {

struct HttpReply {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
};

// The network access of every HTTP client of the app. Requests keep to their origin: a
// redirect is followed only to the scheme, host and port asked for, at most five in a row and
// never back to an address already asked for, so headers set by hand (tokens) never reach
// another host, and no cookie jar keeps or adds cookies. https trusts the CA that
// KELVARA_CA_FILE names besides the system roots. Replies are read as they arrive, within
// their limits, an inflated body by its inflated size.
class BoundedNetworkAccess final : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit BoundedNetworkAccess(QObject *parent = nullptr);

    // The reply's status, body and headers once it is finished; a failure when it breaks its
    // limits (ResourceExhaustedFailure, DeadlineExceededFailure), is redirected in a loop or
    // too often (RedirectLoopFailure), to another origin or scheme, cannot connect or its body
    // does not decode (ConnectionFailure), or is aborted by someone else (CancelledFailure). An
    // HTTP error status is a reply, not a failure.
    static QCoro::Task<FailureOr<HttpReply>> read(QNetworkReply *reply, ReplyLimits limits);
    // The same for code without coroutines; done is not called once context is gone.
    static void read(QNetworkReply *reply, ReplyLimits limits, QObject *context,
                     std::function<void(FailureOr<HttpReply>)> done);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private Q_SLOTS:
    void onRequestHandedOver();
};

// Reads one reply within its limits; the reply is deleted once it settles, the reader by
// whoever waited for finished().
class BoundedReplyReader final : public QObject {
    Q_OBJECT
public:
    BoundedReplyReader(QNetworkReply *reply, ReplyLimits limits);

    [[nodiscard]] bool isDone() const { return m_result.has_value(); }
    [[nodiscard]] FailureOr<HttpReply> takeResult()
    {
        if (!m_result)
            return std::unexpected(Failure(CancelledFailure{})); // asked before it settled
        return std::move(*m_result);
    }

Q_SIGNALS:
    void finished();

private:
    void onReadyRead();
    void onMetaData();
    void attach(QNetworkReply *reply);
    void onRedirected(const QUrl &target);
    // A redirect of a request whose body the reader sends again: followed with a new request
    // (true), or failed; false when the reply is no such redirect.
    bool followedItself(int status);
    void onReplyFinished();
    void fail(Failure failure);
    void settle(FailureOr<HttpReply> result);

    QPointer<QNetworkReply> m_reply;
    ReplyLimits m_limits;
    QUrl m_origin;
    QList<QUrl> m_visited; // the addresses asked for, the redirects' targets after the first
    QByteArray m_body;
    QTimer m_total;
    QTimer m_stall;
    std::optional<FailureOr<HttpReply>> m_result;
};

} // namespace kelvara::net
