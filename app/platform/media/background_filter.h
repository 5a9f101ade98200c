#pragma once

#include "platform/media/media_types.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <qcorotask.h>

namespace kelvara::platform::media {

// The filter that camera tracks run their frames through before encoding.
// Its three commands mirror the filter channel: blur, an image behind the
// person, or no effect.
class BackgroundFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BackgroundFilter() override = default;

    // Whether this machine can filter camera frames at all.
    [[nodiscard]] virtual bool isSupported() const = 0;

    virtual QCoro::Task<MediaResult> setBlurLevel(int radius) = 0;
    // The image's encoded file bytes (PNG or JPEG).
    virtual QCoro::Task<MediaResult> setBackgroundImage(QByteArray imageBytes) = 0;
    virtual QCoro::Task<MediaResult> resetEffects() = 0;

    // Called on a media thread for each camera frame; must be thread-safe.
    [[nodiscard]] virtual QImage process(const QImage &frame) const = 0;
};

} // namespace kelvara::platform::media
