#pragma once

#include "base/values/fields.h"

#include <QList>
#include <QString>

namespace kelvara::platform::media {

// Kind texts are the ones device lists report: "audiooutput", "audioinput", "videoinput".
struct MediaDevice {
    QString deviceId;
    QString label;
    QString kind;
    QString groupId;
};
KELVARA_FIELDS(MediaDevice, deviceId, label, kind, groupId);

inline const QString kAudioOutputKind = QStringLiteral("audiooutput");
inline const QString kAudioInputKind = QStringLiteral("audioinput");
inline const QString kVideoInputKind = QStringLiteral("videoinput");

} // namespace kelvara::platform::media
