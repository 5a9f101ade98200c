// Bob's tile as Ann sees it over the test media server: his own mutes, what the server says
// of his connection, his name and his speaking reach the tile from his events alone.
#include "features/meeting_screen/participant_tile_fixture.h"
#include "features/meeting_session/state/meeting_session.h"
#include "features/meeting_session/watched_media_engine.h"
#include "platform/media/video_view.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "test_sfu.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;

class ParticipantTileOverSfuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running, so the tests can rely on both
        // rooms, Bob's tracks and the tile being there.
        ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
        ann = join(u"ann"_s);
        bob = join(u"bob"_s);
        ASSERT_TRUE(ann && bob);
        const auto camera = QCoro::waitFor(bob->setCameraEnabled(true));
        ASSERT_TRUE(camera.has_value()) << camera.error().message.toStdString();
        const auto microphone = QCoro::waitFor(bob->setMicrophoneEnabled(true));
        ASSERT_TRUE(microphone.has_value()) << microphone.error().message.toStdString();
        // Waits until Ann's side has Bob's video track and sees his microphone on. His own calls
        // returning says nothing about what has reached her.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto seen = ann->participantByIdentity(u"bob"_s);
                const auto video =
                    seen ? seen->publicationBySource(media::TrackSource::Camera) : nullptr;
                return video && video->track &&
                       seen->isSourceEnabled(media::TrackSource::Microphone);
            },
            kStateWaitMs));
        // The meeting reads its room through its session, and the tile through it.
        session.followMainRoom(ann);
        tile = std::make_unique<room::ParticipantTile>(room::TileFlags{.overlay = true}, nullptr,
                                                       nullptr);
        tile->resize(400, 300);
        tile->show();
        ParticipantMeta meta;
        meta.displayName = u"Bob"_s;
        // The tile is given the track this once. Each later change in these tests has to reach it
        // through the room, not through another showTrack.
        tile->showTrack(cameraTrackOf(ann->participantByIdentity(u"bob"_s), meta),
                        meetingIn(ann, u"ann"_s));
    }

    void TearDown() override
    {
        // The tile goes before the rooms it shows are disconnected. TearDown runs even when SetUp
        // stopped early, so either room may still be null.
        tile.reset();
        if (bob)
            QCoro::waitFor(bob->disconnect());
        if (ann)
            QCoro::waitFor(ann->disconnect());
    }

    std::shared_ptr<media::MediaRoom> join(const QString &identity)
    {
        std::shared_ptr<media::MediaRoom> room = engine->createRoom({});
        const auto joined =
            QCoro::waitFor(room->connect(sfu.url(), sfu.token(u"daily"_s, identity)));
        if (!joined) {
            // ASSERT macros can't be used in a function that returns a value, so the failure is
            // recorded here and the null result is caught by the ASSERT in SetUp.
            ADD_FAILURE() << identity.toStdString() << ": " << joined.error().message.toStdString();
            return nullptr;
        }
        return room;
    }

    template <class W> W *find(const QString &name) { return tile->findChild<W *>(name); }
    // Runs the event loop while it polls, which lets the server's messages be handled, and gives
    // up after kStateWaitMs.
    bool becomes(const std::function<bool()> &done) { return QTest::qWaitFor(done, kStateWaitMs); }
    // The end of the path is compared, and ic_mic.svg is not an ending of ic_mic_slash.svg, so on
    // and off can't be confused. The icon must exist, as it is used without a null check.
    bool iconIs(const QString &name, const char *icon)
    {
        return find<ui::SvgIcon>(name)->asset().endsWith(QLatin1String(icon));
    }
    // True means that the server took the request, not that Ann's room has heard of it, so callers
    // still wait for the effect.
    bool control(const QString &path, const QJsonObject &body)
    {
        return sfu.control(u"/rooms/daily/participants/bob/"_s + path, body).has_value();
    }

    using ParticipantMeta = models::ParticipantMeta;
    TestSfu sfu;
    std::shared_ptr<WatchedMediaEngine> engine = std::make_shared<WatchedMediaEngine>();
    std::shared_ptr<media::MediaRoom> ann;
    std::shared_ptr<media::MediaRoom> bob;
    room::MeetingSession session;
    std::unique_ptr<room::ParticipantTile> tile;
};

TEST_F(ParticipantTileOverSfuTest, APeersMutesShowAtOnceAndAMutedCameraShowsTheAvatar)
{
    // Waits for a painted frame, so that the picture saved below has video in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->video()->paintedFrames() > 0; }, 10000));
    EXPECT_TRUE(tile->showsVideo());
    EXPECT_TRUE(iconIs(u"tileMicIcon"_s, "ic_mic.svg"));
    EXPECT_TRUE(iconIs(u"tileCameraIcon"_s, "ic_video.svg"));
    grabToPng(*tile, u"participant_tile_video"_s);

    QCoro::waitFor(bob->setMicrophoneEnabled(false));
    EXPECT_TRUE(becomes([&] { return iconIs(u"tileMicIcon"_s, "ic_mic_slash.svg"); }));
    EXPECT_TRUE(tile->showsVideo());

    QCoro::waitFor(bob->setCameraEnabled(false));
    EXPECT_TRUE(becomes([&] { return !tile->showsVideo(); }));
    EXPECT_TRUE(iconIs(u"tileCameraIcon"_s, "ic_video_slash.svg"));
    EXPECT_TRUE(find<QWidget>(u"tileAvatar"_s)->isVisibleTo(tile.get()));
    grabToPng(*tile, u"participant_tile_camera_off"_s);

    // His camera comes back in the same view.
    auto *view = tile->video();
    // The count is taken before the camera returns, so only frames painted afterwards can satisfy
    // the wait below. The pointer kept above shows that the view was not replaced.
    const quint64 painted = view->paintedFrames();
    QCoro::waitFor(bob->setCameraEnabled(true));
    EXPECT_TRUE(becomes([&] { return tile->showsVideo(); }));
    EXPECT_EQ(tile->video(), view);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->paintedFrames() > painted; }, 5000));
    QCoro::waitFor(bob->setMicrophoneEnabled(true));
    EXPECT_TRUE(becomes([&] { return iconIs(u"tileMicIcon"_s, "ic_mic.svg"); }));
}

TEST_F(ParticipantTileOverSfuTest, QualityNameAndSpeakingFollowTheServer)
{
    const auto &colors = ui::appUiColorsOf(tile.get());
    auto *quality = find<ui::SvgIcon>(u"tileQuality"_s);
    // "poor" and "lost" share a tint, so they are kept apart: "lost" follows "excellent" and must
    // change the colour. Right after "poor" its check would pass with no event at all.
    const struct {
        const char *quality;
        QColor tint;
    } qualities[] = {{"poor", colors.textError},
                     {"good", colors.textWarning},
                     {"excellent", colors.textSuccess},
                     {"lost", colors.textError}};
    for (const auto &row : qualities) {
        SCOPED_TRACE(row.quality);
        ASSERT_TRUE(control(u"quality"_s, {{u"quality"_s, QString::fromLatin1(row.quality)}}));
        EXPECT_TRUE(becomes([&] { return quality->tint() == row.tint; }));
    }

    // Finds the label anew on each call, so it holds even if the plate replaces its label.
    const auto plate = [&] {
        return find<QWidget>(u"tileNamePlate"_s)->findChild<ui::KitLabel *>();
    };
    ASSERT_TRUE(control(u"metadata"_s, {{u"metadata"_s, uR"({"displayName":"Robert Stone"})"_s}}));
    EXPECT_TRUE(becomes([&] { return plate()->text() == u"Robert Stone"_s; }));
    // Metadata that does not read keeps the name; an empty object falls back to his
    // name in the room.
    for (const QString &bad : {u"not json"_s, u"[1,2]"_s, QString(10000, u'{')}) {
        ASSERT_TRUE(control(u"metadata"_s, {{u"metadata"_s, bad}}));
        // The name is meant to stay as it is, so the test must first see that the bad metadata
        // arrived. Otherwise the check below would pass simply by coming too early.
        ASSERT_TRUE(becomes([&] { return ann->participantByIdentity(u"bob"_s)->metadata == bad; }))
            << "the server passes it on";
        EXPECT_EQ(plate()->text(), u"Robert Stone"_s);
    }
    ASSERT_TRUE(control(u"metadata"_s, {{u"metadata"_s, u"{}"_s}}));
    const QString ownName = ann->participantByIdentity(u"bob"_s)->name; // the token's
    EXPECT_TRUE(becomes([&] { return plate()->text() == ownName; }))
        << plate()->text().toStdString();

    // The border lights in 200 ms and goes dark again.
    const QJsonArray speaking{QJsonObject{{u"identity"_s, u"bob"_s}, {u"level"_s, 0.8}}};
    ASSERT_TRUE(sfu.control(u"/rooms/daily/speakers"_s, {{u"speakers"_s, speaking}}));
    // Compared exactly: the border's animation has to end on 1.0, and later on 0.0, not just come
    // near it. The empty speakers list sent below is what ends his speaking.
    EXPECT_TRUE(becomes([&] { return tile->speakingMix() == 1.0; }));
    grabToPng(*tile, u"participant_tile_speaking"_s);
    ASSERT_TRUE(sfu.control(u"/rooms/daily/speakers"_s, {{u"speakers"_s, QJsonArray{}}}));
    EXPECT_TRUE(becomes([&] { return tile->speakingMix() == 0.0; }));
}

} // namespace
} // namespace kelvara::testing
