#pragma once

#include "base/failures/failure.h"
#include "core/network/bounded_network_access.h"
#include "features/chat/data/chat_event_stream.h"
#include "models/chat/chat_requests.h"
#include "protocol/chat/chat_calls.h"

#include <qcoro/qcorotask.h>

#include <QHttpPart>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kelvara::platform {
class FileDownloads;
} // namespace kelvara::platform

namespace kelvara::chat {

class ChatCentrifugeServiceImpl;

// What opening the chat needs from the backend: the connection's token and the chat's.
struct ChatCredentials {
    QString connectionToken;
    protocol::ChatInfoReply info;
};

// Where the chat's uploads go, with the session's authorization.
struct ChatUploadSettings {
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    std::function<QUrl()> mainUrl; // kelvaraMainUrl
    QSslConfiguration tls;
    std::function<Headers()> authHeaders;
    // Told of an HTTP 401 so that the session is renewed or ended; the upload is not repeated.
    std::function<QCoro::Task<bool>()> onUnauthorized;
};

// Where attachments are downloaded and how a downloaded file is shown; found when needed.
struct ChatDownloadSettings {
    std::function<std::shared_ptr<platform::FileDownloads>()> downloads; // none: no Downloads
    std::function<void(const QString &path)> reveal;
};

// The meeting chat's data source: the chat's gRPC calls, the shared real-time service and
// the image upload.
class ChatRemoteSource {
public:
    ChatRemoteSource(std::unique_ptr<protocol::ChatCalls> calls, ChatCentrifugeServiceImpl &service,
                     ChatUploadSettings uploads = {}, ChatDownloadSettings downloads = {});

    // Both calls at once; nullopt when either fails.
    QCoro::Task<std::optional<ChatCredentials>> fetchChatCredentials(QString roomId,
                                                                     QString displayName);
    // Without credentials nothing can be connected: that is a failure, so that the chat can
    // offer to try again.
    QCoro::Task<FailureOr<Unit>> openConnection(QString roomId, QString displayName);
    QCoro::Task<FailureOr<Unit>> sendChatRequest(models::ChatMessageRequest request);
    FailureOr<ChatEventStream *> watchEvents();
    QCoro::Task<> closeConnection();

    // The image re-encoded as JPEG, as "uploadFile" under a fresh ".jpeg" name, with the
    // request id as "requestID"; the reply's "url". Bytes that are no image are a failure.
    QCoro::Task<FailureOr<QString>> uploadChatImage(QByteArray image, QString requestId);
    // The file's bytes as they are, as "uploadFile" under a fresh name that keeps the path's
    // extension (letter case too), to "/upload/api/v1/file"; the reply's "url".
    QCoro::Task<FailureOr<QString>> uploadChatFile(QString path, QString requestId);
    // Ends the latest upload, if it still runs.
    void cancelLatestUpload();
    // Fetches `url` into the Downloads folder as `name` (made safe, never overwriting) and
    // shows the file; without a Downloads folder nothing happens.
    QCoro::Task<FailureOr<Unit>> downloadAttachment(QUrl url, QString name);

    // Fresh tokens for the service's renewals; the chat's token is for the room last opened.
    QCoro::Task<FailureOr<QString>> freshConnectionToken();
    QCoro::Task<FailureOr<QString>> freshChatToken();

private:
    // Posts the file part with "requestID" to the upload endpoint; the reply's "url".
    QCoro::Task<FailureOr<QString>> postUpload(QString endpoint, QHttpPart file, QIODevice *body,
                                               QString requestId);

    std::unique_ptr<protocol::ChatCalls> m_calls;
    ChatCentrifugeServiceImpl &m_service;
    ChatUploadSettings m_uploads;
    ChatDownloadSettings m_downloads;
    net::BoundedNetworkAccess m_network;
    QPointer<QNetworkReply> m_latestUpload; // the cancel token of the latest upload
    QString m_roomId;
    QString m_displayName;
};

} // namespace kelvara::chat
