#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::feedback {

// What a report may carry: pictures go as "photos", videos as "videos".
enum class MediaKind { photo, video, other };
// By the file's ending, in any letter case.
[[nodiscard]] MediaKind mediaKindOf(const QString &path);
// The endings of both kinds, for the picker.
[[nodiscard]] const QStringList &mediaExtensions();

} // namespace kelvara::feedback
