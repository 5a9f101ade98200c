#pragma once

#include <QList>
#include <QString>

namespace kelvara::platform::media {

// Kind texts are the ones device lists report: "audiooutput", "audioinput", "videoinput".
struct MediaDevice {
    QString deviceId;
    QString label;
    QString kind;
    QString groupId;
    bool operator==(const MediaDevice &) const = default;
};

inline const QString kAudioOutputKind = QStringLiteral("audiooutput");
inline const QString kAudioInputKind = QStringLiteral("audioinput");
inline const QString kVideoInputKind = QStringLiteral("videoinput");

QString toText(const MediaDevice &device);

} // namespace kelvara::platform::media
