#pragma once

#include "base/failures/failure.h"
#include "base/language.h"
#include "chat_kit/chat_picture.h"
#include "models/chat/chat_kit_message.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::chat_kit {

// A conversation's network pictures. Each address is fetched once through the fetch it is
// handed (the screen's authorised HTTP client), decoded on a worker within a pixel and an
// allocation limit, and kept in a bounded cache. Failures are kept as well, so that a broken
// picture is not fetched again at every paint. Lives on the UI thread.
class ChatPictures final : public QObject {
    Q_OBJECT
public:
    // The bytes at a network address, or why there are none.
    using Fetch = std::function<QCoro::Task<FailureOr<QByteArray>>(QUrl)>;
    static constexpr int kCacheKilobytes = 96 * 1024;

    explicit ChatPictures(Fetch fetch, QObject *parent = nullptr);

    // The picture of an image message; the first call for an address starts its load. Other
    // messages have none.
    [[nodiscard]] ChatPicture of(const models::ChatMessage &message, Language language);
    [[nodiscard]] bool loading(const QString &uri) const { return m_loading.contains(uri); }

Q_SIGNALS:
    // A picture arrived or failed: the views draw again.
    void changed();

private:
    QCoro::Task<> load(QString uri, QUrl url);
    void finish(const QString &uri, FailureOr<QImage> decoded);

    Fetch m_fetch;
    QCache<QString, QPixmap> m_pictures;
    QHash<QString, Failure> m_failures;
    QSet<QString> m_loading;
};

// Decodes picture bytes, refusing a canvas beyond kMaxImagePixels before any pixel is
// allocated; a picture with a side over 4096 pixels comes scaled down to fit that.
[[nodiscard]] FailureOr<QImage> decodeChatPicture(const QByteArray &bytes);

} // namespace kelvara::chat_kit
