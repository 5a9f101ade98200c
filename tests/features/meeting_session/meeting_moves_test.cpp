// The in-meeting holder's rooms against the local backend and the test media server: sub-room
// moves with what the user publishes, the return, the own camera and microphone, and closing
// in the middle of a move.
#include "features/meeting_session/room_prepare_fixture.h"

#include "features/meeting_session/domain/prejoin/camera_quality_presets.h"
#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "rtc_node_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTest>
#include <functional>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace media = platform::media;
namespace seed = backend::seed;
using media::TrackSource;
using models::RoomNewState;

// The seeded room of these tests; sub-room ids used below start with its id.
constexpr const char *kRoom = seed::freeRoom;
// The tests never read an id back from the create call, so they count on the first sub-room
// getting this one.
const QString kFirstSubRoom = u"room-free-sub-1"_s;

// Bob in the free room's meeting under a holder; Alice runs the breakout rooms over gRPC.
class MeetingMovesTest : public RoomPrepareFixture {
protected:
    void SetUp() override
    {
        RoomPrepareFixture::SetUp();
        // A fatal assertion in the base only ends the base's own SetUp; without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        signInAsBob();
        protocol::RoomRepository &r = *m_repository;
        serverUrl = QString::fromStdString(link->signalUrl());
        // The address is asked for through the lambda, not handed over as a value, so a test can
        // change serverUrl later and the next sub-room connect uses the new one.
        bloc = std::make_unique<room::MeetingRoomBloc>(
            meetingRoomUseCasesOver(r),
            room::MeetingRoomMedia{engine, [this] { return serverUrl; }});
    }
    void TearDown() override
    {
        // The holder works over the repository, so it goes first and the repository only after its
        // rooms are gone.
        bloc.reset();
        // The rooms leave in the background; gone, they have let go of everything they held.
        EXPECT_TRUE(nothingLeft());
        m_repository.reset();
        RoomPrepareFixture::TearDown();
    }

    // Bob's main room, connected with these tracks published, handed to the holder; null when a
    // step fails.
    [[nodiscard]] std::shared_ptr<media::MediaRoom> startWith(bool microphone, bool camera)
    {
        const auto joined =
            QCoro::waitFor(m_repository->joinRoom({QString::fromLatin1(kRoom), std::nullopt}));
        // A refused join is carried on as the token's own failure, so one check below covers both
        // calls.
        const auto token = joined ? QCoro::waitFor(m_repository->getRoomToken(
                                        {QString::fromLatin1(kRoom), u"Bob"_s, true}))
                                  : FailureOr<QString>(failureOf(joined.error()));
        if (!token) {
            ADD_FAILURE() << "Bob could not join: " << toText(token.error()).toStdString();
            return nullptr;
        }
        std::shared_ptr<media::MediaRoom> main = engine->createRoom(room::meetingRoomOptions({}));
        if (!QCoro::waitFor(
                main->connect(QUrl(QString::fromStdString(link->signalUrl())), *token))) {
            ADD_FAILURE() << "Bob's media room did not connect";
            return nullptr;
        }
        // The tracks are published before the holder takes the room, so to the holder they are
        // already there, as after a pre-join screen.
        if (microphone)
            publish(*main, QCoro::waitFor(engine->createMicrophoneTrack(microphoneOptions())));
        if (camera)
            publish(*main, QCoro::waitFor(engine->createCameraTrack(
                               room::cameraCaptureFor(core::VideoOutputQuality::p480))));
        // An assertion in publish() returns from publish() only; this is where such a failure
        // stops the start.
        if (HasFatalFailure())
            return nullptr;
        // From here the holder shares the room with the caller, who keeps a pointer to look at it
        // from outside.
        bloc->add(event::Started{models::MeetingRoomHandle(main)});
        return main;
    }
    // Returns nothing because the fatal assertions need a void function; callers ask
    // HasFatalFailure() afterwards.
    static void publish(media::MediaRoom &room,
                        media::MediaResultOf<media::Shared<media::LocalTrack>> made)
    {
        ASSERT_TRUE(made.has_value());
        const auto track = *made;
        const auto published = QCoro::waitFor(
            room.publishTrack(track, room::publishOptionsFor(room.options(), track->source())));
        ASSERT_TRUE(published.has_value());
    }

    // Two sub-rooms, started, bob invited into the first.
    void inviteBob()
    {
        // The order is create, add bob, then start: the sub-room must exist before he can be put
        // into it.
        v1::CreateSubRoomsRequest create;
        create.set_roomid(kRoom);
        create.set_subroomscount(2);
        google::protobuf::Empty empty;
        // Each call takes a fresh context from asAlice(), since a gRPC client context serves one
        // call only.
        ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
        v1::AddParticipantsToSubRoomRequest add;
        add.set_roomid(kRoom);
        add.set_subroomid(kFirstSubRoom.toStdString());
        add.add_participantids(seed::bobId);
        ASSERT_TRUE(moderator().AddParticipantsToSubRoom(asAlice().get(), add, &empty).ok());
        v1::StartSubRoomsRequest start;
        start.set_roomid(kRoom);
        ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    }

    // True for a failed move as well as a done one, so callers check the outcome themselves. It
    // returns at once when nothing is loading; called right after an event it works because the
    // holder turns to loading within add().
    bool moveSettles()
    {
        return QTest::qWaitFor([&] { return !isLoading(bloc->state().requests.moveBetweenRooms); },
                               kStateWaitMs);
    }

    // The sources of bob's tracks at the media server in that room, each with its muted flag.
    QMap<QString, bool> tracksAtServer(const QString &room)
    {
        link->flush();
        // Ordered by source, so values() gives the flags in a fixed order, and a source published
        // twice would count once.
        QMap<QString, bool> tracks;
        const auto listed = sfu.control(u"/rooms/"_s + room + u"/participants"_s, {}, "GET");
        // A request that failed reads as an empty room, which lets the callers' waits simply try
        // again.
        for (const auto &entry : listed ? listed->array() : QJsonArray()) {
            if (entry[u"identity"_s].toString() != QString::fromLatin1(seed::bobId))
                continue;
            // Through a variant, so that a source given as a number or as text makes a key alike.
            // A track without a muted field counts as not muted.
            for (const auto &track : entry[u"tracks"_s].toArray())
                tracks.insert(track[u"source"_s].toVariant().toString(),
                              track[u"muted"_s].toBool());
        }
        return tracks;
    }

    // Falls back to default options when there is no such publication or its track is not a local
    // one.
    static media::CaptureOptions optionsOf(const media::MediaRoom &room, TrackSource source)
    {
        const auto local = room.localParticipant();
        const auto publication = local ? local->publicationBySource(source) : nullptr;
        const auto track = publication
                               ? std::dynamic_pointer_cast<media::LocalTrack>(publication->track)
                               : nullptr;
        return track ? track->captureOptions() : media::CaptureOptions{};
    }

    static media::AudioCaptureOptions microphoneOptions()
    {
        media::AudioCaptureOptions options;
        options.noiseSuppression = false; // not the default, so that a copy shows
        return options;
    }
    std::unique_ptr<room::MeetingRoomBloc> bloc;
    QString serverUrl; // where sub-rooms connect

private:
    // Declared before the repository that writes to it, so it is destroyed after it.
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

TEST_F(MeetingMovesTest, AnAcceptedInvitationRepublishesInASecondRoomAndTheReturnRestoresTheMain)
{
    RtcNodePeer peer; // stays in the main room
    ASSERT_TRUE(peer.isReady()) << peer.whyNotReady().toStdString();
    // The peer joins before bob publishes, under an identity of its own, so it hears him from the
    // main room's side throughout.
    ASSERT_TRUE(peer.call(u"connect"_s,
                          {{u"url"_s, serverUrl},
                           {u"token"_s, sfu.token(QString::fromLatin1(kRoom), u"alice-peer"_s)}}))
        << peer.lastError().toStdString();
    const QString bob = QString::fromLatin1(seed::bobId);
    const auto main = startWith(true, true);
    ASSERT_TRUE(main);
    // The loudest sample the peer heard from bob since the last look.
    const auto loudest = [&] { return peer.trackOf(bob, u"audio"_s).value(u"peak"_s).toInt(); };
    // Sound must be proven first, or the silence expected later could come from a peer that never
    // heard anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest() > 1000; }, kStateWaitMs))
        << "bob is heard before the move";
    ASSERT_NO_FATAL_FAILURE(inviteBob());
    bloc->add(event::AcceptSubRoomInvite{});
    // Already loading when add() returns, with no turn of the event loop; the second accept below
    // relies on meeting that state.
    ASSERT_TRUE(isLoading(bloc->state().requests.moveBetweenRooms));
    bloc->add(event::AcceptSubRoomInvite{}); // ignored while the first loads
    ASSERT_TRUE(moveSettles());
    ASSERT_EQ(bloc->state().requests.moveBetweenRooms, RequestStatus{RequestSuccess{}});

    const auto subRoom = bloc->state().rooms.subRoom.shared();
    ASSERT_TRUE(subRoom);
    EXPECT_EQ(subRoom->name(), kFirstSubRoom);
    EXPECT_EQ(subRoom->connectionState(), media::ConnectionState::Connected);
    ASSERT_TRUE(bloc->state().rooms.subRoomMeta.has_value());
    EXPECT_TRUE(bloc->state().rooms.subRoomMeta->isSubRoom);
    // The move opens a second connection beside the first and does not replace it.
    EXPECT_EQ(main->connectionState(), media::ConnectionState::Connected);
    for (const auto source : {TrackSource::Microphone, TrackSource::Camera}) {
        SCOPED_TRACE(media::trackSourceName(source).toStdString());
        // The microphone was made with noise suppression off, so a sub-room track made with plain
        // defaults would differ here.
        EXPECT_EQ(optionsOf(*subRoom, source), optionsOf(*main, source));
    }
    // The main room and one sub-room; a second accept that got through would have made it three.
    EXPECT_EQ(engine->liveRooms(), 2) << "one sub-room for two accepts";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tracksAtServer(kFirstSubRoom).size() == 2; }, kStateWaitMs));
    // Microphone and camera are both live in the sub-room.
    EXPECT_EQ(tracksAtServer(kFirstSubRoom).values(), (QList<bool>{false, false}));
    // The main room keeps bob, silent and dark while he is away.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Still two tracks: they are muted, not unpublished, so the return only has to unmute
            // them.
            return tracksAtServer(QString::fromLatin1(kRoom)).values() == QList<bool>{true, true};
        },
        kStateWaitMs));
    // What was under way when the mute came plays out first; then silence, and it lasts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::qWait(300); // each look takes in this span of samples
            return loudest() < 50;
        },
        kStateWaitMs));
    QTest::qWait(1000); // the span the silence must last
    // Reading the peak starts a new span, so this one look covers the whole second waited above; a
    // single loud sample in it would show.
    EXPECT_LT(loudest(), 50) << "the main room hears nothing of the sub-room";

    bloc->add(event::MoveToCommonRoom{});
    ASSERT_TRUE(moveSettles());
    // The return goes through the same request as the move out, so it is checked in the same way.
    EXPECT_EQ(bloc->state().requests.moveBetweenRooms, RequestStatus{RequestSuccess{}});
    EXPECT_FALSE(bloc->state().rooms.subRoom);
    EXPECT_FALSE(bloc->state().rooms.subRoomMeta.has_value());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return tracksAtServer(QString::fromLatin1(kRoom)).values() == QList<bool>{false, false};
        },
        kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loudest() > 1000; }, kStateWaitMs))
        << "the main room hears bob again";
    // Bob has left at the media server too, not only in the holder's state.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mediaParticipants(kFirstSubRoom.toLatin1()).isEmpty(); }, kStateWaitMs));
    // The main room's microphone and camera; what was captured for the sub-room has been closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->openTracks() == 2; }, kStateWaitMs))
        << "only the main room's tracks stay open";
}

TEST_F(MeetingMovesTest, TheServerTakingUsOutOfTheSubRoomReturnsUsOnceWithTheDevicesBack)
{
    google::protobuf::Empty empty;
    // The call is kept as a function, so that it runs inside the loop once bob is in the sub-room,
    // not while the table is built.
    struct Row {
        const char *what;
        std::function<grpc::Status()> takeOut;
    };
    const Row rows[] = {
        {"removed from the sub-room",
         [&] {
             v1::RemoveParticipantsFromSubRoomRequest remove;
             remove.set_roomid(kRoom);
             remove.set_subroomid(kFirstSubRoom.toStdString());
             remove.add_participantids(seed::bobId);
             return moderator().RemoveParticipantsFromSubRoom(asAlice().get(), remove, &empty);
         }},
        {"the sub-room deleted",
         [&] {
             v1::DeleteSubRoomRequest remove;
             remove.set_roomid(kRoom);
             remove.set_subroomid(kFirstSubRoom.toStdString());
             return moderator().DeleteSubRoom(asAlice().get(), remove, &empty);
         }},
    };
    // The microphone alone, so one flag tells whether the device was muted on leaving and given
    // back on return.
    const auto main = startWith(true, false);
    ASSERT_TRUE(main);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The sub-rooms are made anew for each row, as the previous one ended by closing them.
        ASSERT_NO_FATAL_FAILURE(inviteBob());
        bloc->add(event::AcceptSubRoomInvite{});
        ASSERT_TRUE(moveSettles());
        ASSERT_TRUE(bloc->state().rooms.subRoom);
        // The mute must have reached the server first. Otherwise the wait for an unmuted track at
        // the end could be met by the state from before the move.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return tracksAtServer(QString::fromLatin1(kRoom)).values() == QList<bool>{true};
            },
            kStateWaitMs));

        int returns = 0;
        bool loading = false;
        // Declared after the counters that the callback writes to, so it is destroyed before them
        // at the end of each row.
        QObject counting;
        bloc->watch(&counting, [&](const RoomNewState &s) {
            // Counts the turns into loading, not the states seen: idle, loading, loading, idle
            // adds one. A second return started by a further word of the server would make it two.
            returns += !loading && isLoading(s.requests.moveBetweenRooms) ? 1 : 0;
            loading = isLoading(s.requests.moveBetweenRooms);
        });
        ASSERT_TRUE(row.takeOut().ok());
        // Waited for before moveSettles(), which would return at once while the server's word is
        // still on its way and nothing is loading.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().rooms.subRoom; }, kStateWaitMs));
        ASSERT_TRUE(moveSettles());
        // Every word of the server has reached the main room, and the holder its turn at each.
        ASSERT_TRUE(mediaCaughtUp(*main, kRoom, seed::bobId));
        EXPECT_EQ(returns, 1);
        EXPECT_EQ(bloc->state().requests.moveBetweenRooms, RequestStatus{RequestSuccess{}});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return tracksAtServer(QString::fromLatin1(kRoom)).values() == QList<bool>{false};
            },
            kStateWaitMs));
        // The sub-room object itself is released, leaving the main room.
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 1; }, kStateWaitMs));
        // Ends this round at the backend, so that the next row can create and start its sub-rooms
        // again.
        v1::CloseSubRoomsRequest close;
        close.set_roomid(kRoom);
        ASSERT_TRUE(moderator().CloseSubRooms(asAlice().get(), close, &empty).ok());
    }
}

TEST_F(MeetingMovesTest, TheModeratorCallFromASubRoomIsMadeThenWithdrawn)
{
    const auto main = startWith(true, false);
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(inviteBob());
    bloc->add(event::AcceptSubRoomInvite{});
    ASSERT_TRUE(moveSettles());
    // No value means that the sub-room is not listed, which is different from a listed one that is
    // not calling.
    const auto calledIn = [&](const QString &id) -> std::optional<bool> {
        for (const auto &room : bloc->state().lists.sessionRooms)
            if (room.id == id)
                return room.isModeratorCalled;
        return std::nullopt;
    };
    // The list must hold the sub-room before the call, since the flag is read from its entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calledIn(kFirstSubRoom).has_value(); }, kStateWaitMs));

    // The same event both times: the first raises the call, the second takes it back.
    for (const bool call : {true, false}) {
        SCOPED_TRACE(call ? "the call" : "the withdrawal");
        bloc->add(event::CallModerator{});
        // Also makes the wait below honest in the second round, where the success of the first
        // would otherwise still stand.
        EXPECT_TRUE(isLoading(bloc->state().requests.callModerator));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return isSucceeded(bloc->state().requests.callModerator); }, kStateWaitMs));
        // The flag changes only when the main room's metadata says so.
        EXPECT_TRUE(QTest::qWaitFor([&] { return calledIn(kFirstSubRoom) == call; }, kStateWaitMs));
    }
}

TEST_F(MeetingMovesTest, AMoveThatFailsReleasesWhatItCapturedAndLeavesTheMainRoomAsItWas)
{
    const auto main = startWith(true, true);
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(inviteBob());
    const QString nowhere = u"ws://127.0.0.1:9/"_s; // nothing listens on the discard port
    // The address here is the row's own; in the table below the plain name serverUrl still reads
    // the fixture's working one.
    struct Row {
        const char *what;
        QString subRoomId;
        QString serverUrl;
        std::optional<Failure> failure;
    };
    // Each row breaks one thing only. The first has a good address but a sub-room that was never
    // created, and the backend's refusal is kept as the failure. The second is let in by the
    // backend and fails at the media connection, which leaves a failure without a reason.
    const Row rows[] = {
        {"the backend refuses", u"room-free-sub-9"_s, serverUrl, MoveToSubRoomFailure{}},
        {"the sub-room does not connect", kFirstSubRoom, nowhere, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The holder reads this when it connects, so it must be set before the event.
        serverUrl = row.serverUrl;
        bloc->add(event::MoveToSubRoom{row.subRoomId});
        ASSERT_TRUE(moveSettles());
        EXPECT_EQ(bloc->state().requests.moveBetweenRooms,
                  RequestStatus{RequestFailure{row.failure}});
        EXPECT_FALSE(bloc->state().rooms.subRoom);
        // Two tracks and one room are what the main room had before the attempt; more would mean
        // something made for the move is still held.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return engine->openTracks() == 2 && engine->liveRooms() == 1; }, kStateWaitMs))
            << "the captured tracks and the failed room are let go";
        EXPECT_EQ(tracksAtServer(QString::fromLatin1(kRoom)).values(), (QList<bool>{false, false}))
            << "the main room was never muted";
    }
}

TEST_F(MeetingMovesTest, ClosingTheHolderWhileASubRoomConnectsLeavesNoRoomOfOursAtTheServer)
{
    // The returned pointer is dropped at once, so the test itself keeps no room alive after the
    // holder is gone.
    ASSERT_TRUE(startWith(true, false));
    ASSERT_NO_FATAL_FAILURE(inviteBob());
    bloc->add(event::AcceptSubRoomInvite{});
    // The second room object exists as soon as the move begins to connect, which is the moment to
    // close in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 2; }, kStateWaitMs));
    ASSERT_FALSE(bloc->state().rooms.subRoom) << "still connecting";
    // Destroys the holder with the move still under way, so whatever finishes later has no holder
    // to return to.
    bloc.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Both rooms are looked at, as the late connect could still put bob into the sub-room
            // after the main room was left.
            return mediaParticipants(kRoom).isEmpty() &&
                   mediaParticipants(kFirstSubRoom.toLatin1()).isEmpty();
        },
        kStateWaitMs));
    // A limit of its own, one second: the devices must not wait for the connect to give up, as the
    // room object may.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->openTracks() == 0; }, 1000))
        << "every device is released at once";
    // The room object goes when its connect gives up.
    EXPECT_TRUE(nothingLeft()) << engine->liveRooms() << " rooms";
}

TEST_F(MeetingMovesTest, TheCameraTogglePublishesAtTheChosenQualityThenMutesAndUnmutes)
{
    RtcNodePeer peer;
    ASSERT_TRUE(peer.isReady()) << peer.whyNotReady().toStdString();
    ASSERT_TRUE(peer.call(u"connect"_s,
                          {{u"url"_s, serverUrl},
                           {u"token"_s, sfu.token(QString::fromLatin1(kRoom), u"alice-peer"_s)}}))
        << peer.lastError().toStdString();
    // No camera yet, so the first toggle has to capture and publish one; the later ones find it
    // there.
    const auto main = startWith(true, false);
    ASSERT_TRUE(main);

    bloc->add(event::ToggleCamera{core::VideoOutputQuality::p360});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The size is read only after a frame has arrived, since it comes from the picture the
            // peer received.
            const QJsonObject track = peer.trackOf(QString::fromLatin1(seed::bobId), u"video"_s);
            return track.value(u"frames"_s).toInt() > 0;
        },
        kStateWaitMs));
    const QJsonObject track = peer.trackOf(QString::fromLatin1(seed::bobId), u"video"_s);
    EXPECT_EQ(track.value(u"width"_s).toInt(), 640);
    EXPECT_EQ(track.value(u"height"_s).toInt(), 360);

    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "second toggle" : "third toggle");
        // Another quality than the first on purpose: with a camera already published the toggle
        // only switches it, so no new capture is made.
        bloc->add(event::ToggleCamera{core::VideoOutputQuality::p1080});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // On the second toggle the camera turns to muted while the microphone stays live,
                // so the two flags are one true and one false.
                const auto tracks = tracksAtServer(QString::fromLatin1(kRoom));
                return tracks.size() == 2 && tracks.values().count(muted) >= 1 &&
                       tracks.values().contains(false);
            },
            kStateWaitMs));
        // The microphone from the start and the camera of the first toggle.
        EXPECT_EQ(engine->tracksMade(), 2) << "the published camera is switched, not replaced";
    }
}

TEST_F(MeetingMovesTest, ChoosingAMicrophoneTogglesItAndTheChosenOneFollows)
{
    const auto main = startWith(true, true);
    ASSERT_TRUE(main);
    // A device this machine does not have: the choice is kept all the same.
    const media::MediaDevice chosen{u"headset-2"_s, u"Headset"_s, media::kAudioInputKind, {}};

    bloc->add(event::SelectAudioInput{chosen});
    // Exactly one muted track: the camera must not go off along with the microphone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tracksAtServer(QString::fromLatin1(kRoom)).values().count(true) == 1; },
        kStateWaitMs))
        << "the microphone that was on goes off";
    // The choice is kept in the room's own defaults, which the captures made later start from.
    EXPECT_EQ(main->options().defaultAudioCapture.deviceId, chosen.deviceId);
    // An event without a device is a plain toggle.
    bloc->add(event::SelectAudioInput{});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tracksAtServer(QString::fromLatin1(kRoom)).values().count(true) == 0; },
        kStateWaitMs))
        << "and on again";
    EXPECT_EQ(main->options().defaultAudioCapture.deviceId, chosen.deviceId)
        << "no device keeps the chosen one";
}

TEST_F(MeetingMovesTest, ViewEventsChangeOnlyWhatTheScreenShows)
{
    using models::OpenDrawer;
    // No meeting is started here: these events need no room, and the state can be read straight
    // after each add().
    const RoomNewState start = bloc->state();
    bloc->add(event::OpenDrawer{OpenDrawer::roomChat, 0});
    EXPECT_EQ(bloc->state().view.openDrawer, OpenDrawer::roomChat);
    // Compared with the drawer now open: another one replaces it, the same one closes it.
    bloc->add(event::OpenDrawer{OpenDrawer::uniqueInvites, 1});
    EXPECT_EQ(bloc->state().view.openDrawer, OpenDrawer::uniqueInvites)
        << "another drawer switches";
    EXPECT_EQ(bloc->state().view.participantTabInitialIndex, 1);
    // The same drawer with another tab: it closes instead of switching tabs, but the index still
    // goes from 1 to 0.
    bloc->add(event::OpenDrawer{OpenDrawer::uniqueInvites, 0});
    EXPECT_EQ(bloc->state().view.openDrawer, std::nullopt) << "the open one closes";
    EXPECT_EQ(bloc->state().view.participantTabInitialIndex, 0)
        << "the tab is taken on closing too";

    bloc->add(event::ToggleEmojiPanel{});
    bloc->add(event::ToggleOnTheGo{});
    bloc->add(event::SetControlsVisible{false});
    bloc->add(event::SelectParticipantFilter{models::ParticipantFilter::banned});
    const RoomNewState changed = bloc->state();
    EXPECT_TRUE(changed.view.expansionEmojiPanedEnabled && changed.view.onTheGoEnabled);
    EXPECT_FALSE(changed.view.isControlsVisible);
    EXPECT_EQ(changed.view.selectedParticipantFilter, models::ParticipantFilter::banned);
    // A second toggle undoes the first.
    bloc->add(event::ToggleEmojiPanel{});
    EXPECT_FALSE(bloc->state().view.expansionEmojiPanedEnabled);

    const models::ParticipantTrack tile{{}, {}, true, {}};
    bloc->add(event::SetFullScreenTrack{tile});
    EXPECT_EQ(bloc->state().view.fullScreenTrack, tile);
    // An empty track leaves full screen.
    bloc->add(event::SetFullScreenTrack{std::nullopt});
    EXPECT_EQ(bloc->state().view.fullScreenTrack, std::nullopt);

    // The main room handle is the same as before all these events.
    EXPECT_EQ(bloc->state().rooms.room, start.rooms.room);
}

// Inside a sub-room, what the main room says of us or of its recording is not ours to show;
// back in the main room, our record is the main room's again.
TEST_F(MeetingMovesTest, OurRecordAndTheRecordingFollowTheRoomWeAreIn)
{
    // Neither microphone nor camera, as only metadata matters here.
    const auto main = startWith(false, false);
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(inviteBob());
    bloc->add(event::AcceptSubRoomInvite{});
    ASSERT_TRUE(moveSettles());
    const auto subRoom = bloc->state().rooms.subRoom.shared();
    ASSERT_TRUE(subRoom);
    const QString bob = QString::fromLatin1(seed::bobId);
    // Writes bob's metadata at the media server, so the change reaches the client as the server's
    // word. A failed assertion ends only this lambda.
    const auto setOwnMeta = [&](const QString &room, const QString &meta) {
        ASSERT_TRUE(sfu.control(u"/rooms/"_s + room + u"/participants/"_s + bob + u"/metadata"_s,
                                {{u"metadata"_s, meta}}));
    };
    // The record shown is the sub-room's while bob is in it, so this name must appear.
    setOwnMeta(kFirstSubRoom, uR"({"displayName": "Sub Bob"})"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bloc->state().rooms.localParticipantMeta.displayName == u"Sub Bob"_s; },
        kStateWaitMs));
    setOwnMeta(QString::fromLatin1(kRoom), uR"({"displayName": "Main Bob"})"_s);
    // Waits until the main room's own participant has the new name. Only then does the later check
    // that "Sub Bob" is still shown prove that it was passed over.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return main->localParticipant()->metadata.contains(u"Main Bob"_s); }, kStateWaitMs));

    // The main room starts recording: no answer to a request of the sub-room.
    QJsonObject mainMeta = QJsonDocument::fromJson(main->metadata().toUtf8()).object();
    // The object read from the room is sent back whole with this one key changed, as the server
    // takes the text as the new metadata and the other fields would be lost.
    mainMeta[u"recording"_s] = true;
    ASSERT_TRUE(
        sfu.control(u"/rooms/"_s + QString::fromLatin1(kRoom) + u"/metadata"_s,
                    {{u"metadata"_s, QString::fromUtf8(QJsonDocument(mainMeta).toJson())}}));
    // The room's metadata still follows the main room while bob is away; only the request status
    // and his own record must not react.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bloc->state().rooms.roomMeta.recording; }, kStateWaitMs));
    EXPECT_TRUE(isInitial(bloc->state().requests.recording));
    EXPECT_EQ(bloc->state().rooms.localParticipantMeta.displayName, u"Sub Bob"_s);

    bloc->add(event::MoveToCommonRoom{});
    ASSERT_TRUE(moveSettles());
    ASSERT_FALSE(bloc->state().rooms.subRoom);
    // Compared with what the main room's participant says at that moment, read by the same codec,
    // with an empty record standing in when it cannot be read. The name set while he was away has
    // to show now.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return bloc->state().rooms.localParticipantMeta ==
                   room::readParticipantMeta(*main->localParticipant())
                       .value_or(models::ParticipantMeta{});
        },
        kStateWaitMs))
        << qPrintable(bloc->state().rooms.localParticipantMeta.displayName);
}

} // namespace
} // namespace kelvara::testing
