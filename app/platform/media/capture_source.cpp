#include "platform/media/capture_source.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

QString captureSourceKindName(CaptureSourceKind kind)
{
    return kind == CaptureSourceKind::Screen ? u"screen"_s : u"window"_s;
}

} // namespace kelvara::platform::media
