#pragma once

#include <QImage>
#include <QString>

namespace kelvara::platform::media {

enum class CaptureSourceKind { Screen, Window };
QString captureSourceKindName(CaptureSourceKind kind); // "screen", "window"

// A screen or window that can be shared.
struct CaptureSource {
    QString id;
    QString name;
    CaptureSourceKind kind = CaptureSourceKind::Screen;
    QImage thumbnail;
    bool operator==(const CaptureSource &) const = default;
};

} // namespace kelvara::platform::media
