#pragma once

#include "platform/media/capture_source.h"

#include <QList>
#include <QSize>
#include <QThreadPool>

#include <qcorotask.h>

#include <memory>

namespace kelvara::platform::media {

// The screens ("screen:<n>", the X screen number) and the shareable top-level windows
// ("window:<xid>") of the X display, with thumbnails. Read over an X connection of its own on a
// thread of its own: a large picture never holds up the UI thread. One listing runs at a time.
class X11CaptureSources final {
public:
    explicit X11CaptureSources(QSize thumbnailSize);
    ~X11CaptureSources(); // waits for the listing under way
    X11CaptureSources(const X11CaptureSources &) = delete;
    X11CaptureSources &operator=(const X11CaptureSources &) = delete;

    // Whether the application runs on an X display at all.
    [[nodiscard]] static bool available();

    // Empty without a display. Without thumbnails it only tells what is there.
    QCoro::Task<QList<CaptureSource>> list(QList<CaptureSourceKind> kinds, bool thumbnails);

    struct Display; // the connection; touched on the listing thread only

private:
    QSize m_thumbnailSize;
    std::shared_ptr<Display> m_display;
    QThreadPool m_thread;
};

} // namespace kelvara::platform::media
