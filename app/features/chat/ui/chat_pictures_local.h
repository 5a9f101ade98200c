#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace kelvara::chat {

// Pictures larger than this many pixels are not decoded: a small file can claim a huge canvas.
inline constexpr qint64 kMaxPicturePixels = 40'000'000;

// Decodes the user's own picked picture on a worker, refusing one beyond the pixel limit, and
// calls done on the UI thread with it (a null image when it doesn't decode) unless context is
// gone by then.
void loadLocalPicture(const QString &path, QObject *context,
                      std::function<void(const QImage &)> done);

// Whether a decoded picture is within the pixel limit.
[[nodiscard]] bool withinPixelLimit(QSize size);

} // namespace kelvara::chat
