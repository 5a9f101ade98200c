/*
 * Builds five tracks for three people and checks which one takes the main tile and which stay in
 * the strip beside it. Each case passes the same list with a different speaker to
 * speakerArrangement, and the result is compared as tile names, so a failure reads as plain text.
 * The strip keeps the order of the list.
 */
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_screen/ui/stage/speaker_layout.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace media = platform::media;
using models::ParticipantTrack;

// All calls of track() on one person hand on the same participant object, which ties a camera and
// a share to one owner.
struct Person {
    std::shared_ptr<media::Participant> participant = std::make_shared<media::Participant>();

    // The identity ends the tile name: "ann" gives tile:ann for the camera and share:ann for the
    // screen.
    explicit Person(const QString &identity) { participant->identity = identity; }
    ParticipantTrack track(media::TrackSource source, bool muted = false)
    {
        auto publication = std::make_shared<media::TrackPublication>();
        publication->kind = media::TrackKind::Video;
        publication->source = source;
        publication->muted = muted;
        participant->publications.append(publication);
        ParticipantTrack shown;
        shown.participant = models::MediaParticipant(participant);
        shown.publication = models::PublicationHandle(publication);
        shown.isScreenShare = source == media::TrackSource::ScreenShareVideo;
        return shown;
    }
};

QStringList namesOf(const QList<ParticipantTrack> &tracks)
{
    QStringList names;
    for (const ParticipantTrack &track : tracks)
        names << tileNameOf(track);
    return names;
}

TEST(SpeakerArrangement, TheMainTrackAndTheStrip)
{
    Person ann(u"ann"_s), bob(u"bob"_s), cat(u"cat"_s);
    const ParticipantTrack annCamera = ann.track(media::TrackSource::Camera);
    const ParticipantTrack annShare = ann.track(media::TrackSource::ScreenShareVideo);
    const ParticipantTrack bobCamera = bob.track(media::TrackSource::Camera);
    const ParticipantTrack catCamera = cat.track(media::TrackSource::Camera);
    // The one muted track. Muting doesn't take it off the stage: share:cat still stands in the
    // strip when Ann or Bob is main.
    const ParticipantTrack catShare = cat.track(media::TrackSource::ScreenShareVideo, true);
    const QList all{annCamera, annShare, bobCamera, catCamera, catShare};
    struct Case {
        std::optional<ParticipantTrack> speaker;
        QString main;
        QStringList strip;
    };
    // With no speaker, Ann's camera becomes main and her share leaves the strip too, having the
    // same owner.
    const Case cases[] = {
        // No speaker: the first track.
        {std::nullopt, u"tile:ann"_s, {u"tile:bob"_s, u"tile:cat"_s, u"share:cat"_s}},
        // A shared screen on the main tile keeps its owner's camera in the strip.
        {annShare, u"share:ann"_s, {u"tile:ann"_s, u"tile:bob"_s, u"tile:cat"_s, u"share:cat"_s}},
        {bobCamera, u"tile:bob"_s, {u"tile:ann"_s, u"share:ann"_s, u"tile:cat"_s, u"share:cat"_s}},
        // Cat's share is muted: nothing of Cat's beside the main one.
        {catShare, u"share:cat"_s, {u"tile:ann"_s, u"share:ann"_s, u"tile:bob"_s}},
    };
    for (const Case &c : cases) {
        const SpeakerArrangement arranged = speakerArrangement(all, c.speaker);
        // Ends the test when there is no main track, before the next line dereferences it.
        ASSERT_TRUE(arranged.main);
        EXPECT_EQ(tileNameOf(*arranged.main), c.main);
        EXPECT_EQ(namesOf(arranged.strip), c.strip) << c.main.toStdString();
    }
    EXPECT_FALSE(speakerArrangement({}, std::nullopt).main) << "no tracks: an empty stage";
}

} // namespace
} // namespace kelvara::room
