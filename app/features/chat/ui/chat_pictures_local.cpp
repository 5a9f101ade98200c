/*
 * Decodes a picked image on the global thread pool, then posts the result to the application
 * object, so the callback runs in the UI thread's event loop.
 */
#include "features/chat/ui/chat_pictures_local.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

namespace kelvara::chat {

bool withinPixelLimit(QSize size)
{
    // Multiplied in 64 bits: a claimed 100000 by 100000 would overflow int.
    return size.isValid() && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

void loadLocalPicture(const QString &path, QObject *context,
                      std::function<void(const QImage &)> done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([path, guard, done = std::move(done)]() mutable {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        QImage image;
        // The header's size first: the canvas is refused before any pixel is allocated.
        if (withinPixelLimit(reader.size()))
            image = reader.read();
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  [guard, done = std::move(done), image = std::move(image)] {
                                      // Tested on the UI thread right before the call, as the
                                      // context may go while the decoding runs.
                                      if (guard)
                                          done(image);
                                  });
    });
}

} // namespace kelvara::chat
