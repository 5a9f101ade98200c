#pragma once

#include "core/network/http_reply_limits.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>

namespace kelvara::net {
class BoundedNetworkAccess;
}

namespace kelvara::ui {

// Pictures from the network (avatars): only http and https are fetched, a download is cut
// off beyond a size cap, decoding runs on a worker with an allocation limit, and decoded
// pictures are kept in a small cache. The UI thread never waits.
class NetworkImageLoader final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxDownloadBytes = net::kPictureReplyLimits.maxBytes;
    static constexpr int kDecodeLimitMegabytes = 64;

    explicit NetworkImageLoader(QObject *parent = nullptr);
    // The process-wide loader the kit's views use.
    static NetworkImageLoader &shared();

    // Calls done with the picture, or a null image when the address is refused, the download
    // fails or is too big, or the bytes don't decode; never once context is gone.
    void load(const QUrl &url, QObject *context, std::function<void(const QImage &)> done);

private:
    net::BoundedNetworkAccess *m_network;
    QCache<QUrl, QImage> m_cache;
};

// Decodes picture bytes with an allocation limit; a null image when they don't decode.
QImage decodeImageLimited(const QByteArray &bytes, int megabytes);

} // namespace kelvara::ui
