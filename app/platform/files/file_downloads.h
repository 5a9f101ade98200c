#pragma once

#include "base/failures/failure.h"

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QThreadPool;

namespace kelvara::platform {

// Fetches files into one folder (the user's Downloads) without blocking the event loop. Only
// http and https are fetched. The file is written as "<name>.part" on a worker and renamed when
// whole, so a failed or cut-off download leaves nothing; an existing file is never overwritten
// ("scan.pdf", "scan (1).pdf", ...).
class FileDownloads final {
public:
    // `tls` is what https fetches verify against (the app's trusted roots and its own CA).
    explicit FileDownloads(
        QString folder, const QSslConfiguration &tls = QSslConfiguration::defaultConfiguration());
    ~FileDownloads();
    FileDownloads(const FileDownloads &) = delete;
    FileDownloads &operator=(const FileDownloads &) = delete;

    // The path written. The name is `name` when given, else the server's (Content-Disposition),
    // else the address's last part, made safe (safeFileName). Fails with
    // UnsupportedAddressFailure for other schemes, NotFoundFailure for a 404 or 410 and
    // DownloadFileFailure for any other failed fetch or write.
    QCoro::Task<FailureOr<QString>> download(QUrl url, std::optional<QString> name = std::nullopt);

    [[nodiscard]] const QString &folder() const { return m_folder; }

private:
    class Sink;

    QString m_folder;
    QSslConfiguration m_tls;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<QThreadPool> m_disk; // one thread: a download's writes stay in order
};

// The file name a Content-Disposition header gives (filename*= before filename=), as sent.
[[nodiscard]] std::optional<QString> dispositionFileName(const QByteArray &header);

} // namespace kelvara::platform
