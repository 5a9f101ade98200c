/*
 * Sorts a file by its ending through one ordered list, which is also handed out as the list of
 * accepted endings.
 */
#include "features/feedback/data/media_kinds.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kelvara::feedback {

const QStringList &mediaExtensions()
{
    // The order matters: indexes 0 to 3 are photos and 4 to 7 videos, so "mov" at 5 is a video.
    static const QStringList extensions{u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s,
                                        u"mp4"_s, u"mov"_s,  u"avi"_s, u"webm"_s};
    return extensions;
}

MediaKind mediaKindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const qsizetype at = mediaExtensions().indexOf(suffix);
    if (at < 0)
        return MediaKind::other;
    return at < 4 ? MediaKind::photo : MediaKind::video;
}

} // namespace kelvara::feedback
