#include "ui_kit/images/network_image_loader.h"

#include "core/network/bounded_network_access.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

QImage decodeImageLimited(const QByteArray &bytes, int megabytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(megabytes);
    return reader.read();
}

NetworkImageLoader::NetworkImageLoader(QObject *parent)
    : QObject(parent)
    , m_network(new net::BoundedNetworkAccess(this))
    , m_cache(qsizetype{64} * 1024)
{
}

NetworkImageLoader &NetworkImageLoader::shared()
{
    static auto *loader = new NetworkImageLoader(qApp); // goes with the application
    return *loader;
}

void NetworkImageLoader::load(const QUrl &url, QObject *context,
                              std::function<void(const QImage &)> done)
{
    QPointer<QObject> alive(context);
    auto finish = [alive, done = std::move(done)](const QImage &image) {
        if (alive)
            done(image);
    };
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s)) {
        QMetaObject::invokeMethod(
            this, [finish] { finish({}); }, Qt::QueuedConnection);
        return;
    }
    if (const QImage *cached = m_cache.object(url)) {
        QMetaObject::invokeMethod(
            this, [finish, image = *cached] { finish(image); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    QNetworkReply *reply = m_network->get(request);
    // A picture nobody waits for any more is not fetched on.
    if (context)
        connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
    net::BoundedNetworkAccess::read(
        reply, net::kPictureReplyLimits, this,
        [this, url, finish](FailureOr<net::HttpReply> reply) {
            if (!reply || reply->status < 200 || reply->status >= 300) {
                finish({});
                return;
            }
            auto *watcher = new QFutureWatcher<QImage>(this);
            connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, url, finish] {
                const QImage image = watcher->result();
                watcher->deleteLater();
                if (!image.isNull())
                    m_cache.insert(url, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
                finish(image);
            });
            watcher->setFuture(QtConcurrent::run(decodeImageLimited, std::move(reply->body),
                                                 kDecodeLimitMegabytes));
        });
}

} // namespace kelvara::ui
