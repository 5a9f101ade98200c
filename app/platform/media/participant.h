#pragma once

#include "platform/media/media_track.h"
#include "platform/media/media_types.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

namespace kelvara::platform::media {

// One published track of a participant. Shared with readers; written only by
// the room that owns it, on the UI thread.
struct TrackPublication {
    QString sid;
    QString name;
    TrackKind kind = TrackKind::Video;
    TrackSource source = TrackSource::Unknown;
    bool muted = false;
    QSize dimensions;
    // Remote publications: whether this client receives the track, and whether
    // it asked the server to keep sending it.
    bool subscribed = false;
    bool enabled = true;
    // The local track, or the received one while subscribed.
    std::shared_ptr<MediaTrack> track;

    [[nodiscard]] bool isScreenShareVideo() const
    {
        return kind == TrackKind::Video && source == TrackSource::ScreenShareVideo;
    }
};
using PublicationPtr = std::shared_ptr<TrackPublication>;
// Logs name a publication by its sid and source, e.g. "TR_1/camera".
inline QString kelvaraText(const TrackPublication &publication)
{
    return publication.sid + u'/' + trackSourceName(publication.source);
}

// A participant of a room, this client's own or a remote one. Written only by
// the room that owns it, on the UI thread.
struct Participant {
    QString sid;
    QString identity;
    QString name;
    QString metadata;    // JSON text kept by the server
    qint64 joinedAt = 0; // seconds since the epoch (UTC) as the server reports it; 0: not told
    bool isLocal = false;
    bool speaking = false;
    // Loudness 0..1 as the server's speaker updates give it (from the audio-level
    // header of the audio it forwards); 0 while not speaking.
    float audioLevel = 0.0f;
    QDateTime lastSpokeAt;
    ConnectionQuality connectionQuality = ConnectionQuality::Unknown;
    QList<PublicationPtr> publications;

    [[nodiscard]] PublicationPtr publicationBySid(const QString &trackSid) const;
    [[nodiscard]] PublicationPtr publicationBySource(TrackSource source) const;
    [[nodiscard]] QList<PublicationPtr> publicationsOfKind(TrackKind kind) const;
    // Published, not muted.
    [[nodiscard]] bool isSourceEnabled(TrackSource source) const;
};
using ParticipantPtr = std::shared_ptr<Participant>;
// Logs name a participant by identity.
inline QString kelvaraText(const Participant &participant)
{
    return participant.identity;
}

} // namespace kelvara::platform::media
