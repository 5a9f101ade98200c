#pragma once

#include "platform/media/media_types.h"

#include <QList>
#include <QSize>
#include <QString>

namespace kelvara::platform::media {

// What the server says about a track and a participant. Rooms turn changes
// between two of these into events.
struct TrackInfo {
    QString sid;
    QString name;
    TrackKind kind = TrackKind::Video;
    TrackSource source = TrackSource::Unknown;
    bool muted = false;
    QSize dimensions;
    bool operator==(const TrackInfo &) const = default;
};

struct ParticipantInfo {
    QString sid;
    QString identity;
    QString name;
    QString metadata;
    QList<TrackInfo> tracks;
    qint64 joinedAt = 0; // seconds since the epoch (UTC) as the server reports it; 0: not told
    bool operator==(const ParticipantInfo &) const = default;
};

// A speaker as the server reports it.
struct SpeakerInfo {
    QString sid;
    float level = 0.0f;
    bool active = true;
    bool operator==(const SpeakerInfo &) const = default;
};

} // namespace kelvara::platform::media
