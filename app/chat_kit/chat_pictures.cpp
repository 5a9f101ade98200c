/*
 * Turns the address in an image message into a pixmap to paint, or into the reason there is none.
 * of() tries the cache, the kept failures and the running loads, and starts a load when all three
 * miss. A load fetches in a coroutine, decodes on a pool thread and returns to the application's
 * thread, where finish() stores the outcome and emits changed(), so that the next of() finds it.
 */
#include "chat_kit/chat_pictures.h"

#include "base/state/detach.h"
#include "chat_kit/image_source.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {
namespace {

// Enough for the largest canvas within the pixel limit at four bytes a pixel.
constexpr int kDecodeLimitMegabytes = int(kMaxImagePixels * 4 / (qint64{1024} * 1024)) + 1;
// Broken addresses kept before the list of them starts anew.
constexpr qsizetype kMaxKeptFailures = 1000;
// Larger pictures are kept scaled down, so that one always fits the cache.
constexpr int kMaxKeptSide = 4096;

} // namespace

FailureOr<QImage> decodeChatPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kDecodeLimitMegabytes);
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxImagePixels)
        return failureOf(DownloadFileFailure{});
    QImage image = reader.read();
    if (image.isNull())
        return failureOf(DownloadFileFailure{});
    if (image.width() > kMaxKeptSide || image.height() > kMaxKeptSide)
        image =
            image.scaled(kMaxKeptSide, kMaxKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

ChatPictures::ChatPictures(Fetch fetch, QObject *parent)
    : QObject(parent)
    , m_fetch(std::move(fetch))
    , m_pictures(kCacheKilobytes)
{
}

ChatPicture ChatPictures::of(const models::ChatMessage &message, Language language)
{
    const auto *image = std::get_if<models::ChatImageMessage>(&message.content);
    if (!image)
        return {};
    const QString &uri = image->uri;
    if (const QPixmap *picture = m_pictures.object(uri))
        return {*picture, {}};
    // The failure is kept rather than its text, so a change of language needs no new fetch.
    if (const auto failed = m_failures.constFind(uri); failed != m_failures.cend())
        return {{}, failureMessage(*failed, language)};
    if (m_loading.contains(uri))
        return {};
    const auto source = chatImageSource(uri, false);
    const auto *network = std::get_if<NetworkImage>(&source);
    if (!network || !m_fetch) {
        finish(uri, failureOf(UnsupportedAddressFailure{}));
        return of(message, language);
    }
    // Marked before load() starts, as that runs at once up to its first suspension and may already
    // reach finish(); marked afterwards, the address would stay loading for good.
    m_loading.insert(uri);
    detach(load(uri, network->url), u"chat picture"_s);
    return {};
}

QCoro::Task<> ChatPictures::load(QString uri, QUrl url)
{
    // The object may be destroyed during the fetch, so no member is touched after the wait until
    // this is checked.
    QPointer<ChatPictures> self(this);
    auto fetching = m_fetch(std::move(url));
    FailureOr<QByteArray> bytes = co_await fetching;
    if (!self)
        co_return;
    if (!bytes) {
        finish(uri, failureOf(bytes.error()));
        co_return;
    }
    QThreadPool::globalInstance()->start([self, uri, bytes = std::move(*bytes)] {
        FailureOr<QImage> decoded = decodeChatPicture(bytes);
        // The worker makes only a QImage, as a QPixmap belongs to the UI thread. The result is
        // posted to the application object because this one may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, uri, decoded = std::move(decoded)]() mutable {
                if (self)
                    self->finish(uri, std::move(decoded));
            },
            Qt::QueuedConnection);
    });
}

void ChatPictures::finish(const QString &uri, FailureOr<QImage> decoded)
{
    m_loading.remove(uri);
    if (decoded) {
        auto *picture = new QPixmap(QPixmap::fromImage(std::move(*decoded)));
        // The cost is in kilobytes at four bytes a pixel, plus one: 4096 by 4096 costs 65537 of
        // the 98304 allowed. The cache owns the pixmap from here on.
        m_pictures.insert(uri, picture,
                          int(picture->width() * qint64(picture->height()) / 256) + 1);
    } else {
        if (m_failures.size() >= kMaxKeptFailures)
            m_failures.clear();
        m_failures.insert(uri, decoded.error());
    }
    Q_EMIT changed();
}

} // namespace kelvara::chat_kit
