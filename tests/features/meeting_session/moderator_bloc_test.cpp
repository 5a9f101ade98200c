// The moderation holder against the local backend and the test media server: Alice, the owner
// of the free room, acts on Bob, who is in the same meeting with a room of his own.
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/moderation_calls.h"
#include "features/meeting_session/room_prepare_fixture.h"
#include "support/backend_calls.h"

#include "features/meeting_session/domain/prejoin/camera_quality_presets.h"
#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/in_process_meeting.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "protocol/backend/room/grpc_room_repository.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <grpcpp/grpcpp.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::moderator_event;
namespace media = platform::media;
namespace seed = backend::seed;
using models::MediaParticipant;
using models::ModeratorEvent;
using models::RoomType;

// The same ids serve the backend and the media server: kBob is compared with the participant id in
// recorded requests and is also the identity looked up in Alice's media room.
const QString kRoom = QString::fromLatin1(seed::freeRoom);
const QString kBob = QString::fromLatin1(seed::bobId);
const QString kAlice = QString::fromLatin1(seed::aliceId);

// Alice is the owner whatever the type, so a row that targets her tests the owner's exemption and
// a row that targets Bob tests only the effect of the room type.
models::RoomMeta roomOf(RoomType type)
{
    models::RoomMeta meta;
    meta.ownerId = kAlice;
    meta.roomType = type;
    return meta;
}

// Keeps two live media rooms and one holder for each test. Actions go through bloc as Alice, and
// their effects are read from four places: the requests the backend recorded, the repository's
// log, the media server's data log and Bob's own room. Members are torn down by hand because the
// holder is built over the repository but declared before it.
class ModeratorBlocTest : public RoomPrepareFixture {
protected:
    void SetUp() override
    {
        RoomPrepareFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), log);
        // The holder may be made before Alice has a room: its room list is a lambda that reads
        // aliceRoom when called, so it picks up the room assigned further down.
        makeBloc();
        // Bob joins first and Alice last, but the order does not decide who is signed in
        // afterwards: join() ends as Alice either way, and the tests count on their actions going
        // out under her name.
        bobRoom = join(&ModeratorBlocTest::signInAsBob, u"Bob"_s);
        ASSERT_TRUE(bobRoom);
        aliceRoom = join(&ModeratorBlocTest::signInAsAlice, u"Alice"_s);
        ASSERT_TRUE(aliceRoom);
        // Alice's room may learn of Bob some time after both have connected. The wait keeps the
        // next line from wrapping a null participant.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bobSeenByAlice() != nullptr; }, kStateWaitMs));
        bob = MediaParticipant(bobSeenByAlice());
    }
    void TearDown() override
    {
        closeCalls(); // a test stopped mid-call leaves one out
        // The holder goes first: its room list reads aliceRoom and its use cases are built over
        // m_repository, so both must still exist while it is destroyed.
        bloc.reset();
        // Either room is null when SetUp stopped early. A kick or a closed meeting may also have
        // disconnected a room already, and disconnect() is run on it all the same.
        for (const auto &room : {aliceRoom, bobRoom})
            if (room)
                run(room->disconnect());
        aliceRoom.reset();
        bobRoom.reset();
        // The media server has seen them leave.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mediaParticipants(seed::freeRoom).isEmpty(); },
                                    kStateWaitMs));
        // Only after the holder is gone, and before the base fixture, whose calls() the repository
        // was made with.
        m_repository.reset();
        RoomPrepareFixture::TearDown();
    }

    void makeBloc()
    {
        bloc = std::make_unique<room::ModeratorBloc>(moderatorUseCasesOver(*m_repository));
        // Tests that put Alice in a sub-room replace this list with a longer one by calling
        // followRooms again.
        bloc->followRooms([this] { return QList<room::MediaRoomPtr>{aliceRoom}; });
    }

    // The user joins the free room on the backend and connects its media room; null when a
    // step fails.
    [[nodiscard]] std::shared_ptr<media::MediaRoom> join(void (ModeratorBlocTest::*signIn)(),
                                                         const QString &name)
    {
        (this->*signIn)();
        // The token is asked for only after a successful join. A failed join is carried over as
        // the token's error, so the single check below reports either step.
        const auto joined = run(m_repository->joinRoom({kRoom, std::nullopt}));
        const auto token = joined ? run(m_repository->getRoomToken({kRoom, name, true}))
                                  : FailureOr<QString>(failureOf(joined.error()));
        // Placed before the check, so Alice is the signed-in user on the early return too.
        signInAsAlice();
        if (!token) {
            // ASSERT macros need a function that returns void, so the failure is recorded here and
            // the null result lets SetUp's ASSERT_TRUE stop the test.
            ADD_FAILURE() << name.toStdString()
                          << " could not join: " << toText(token.error()).toStdString();
            return nullptr;
        }
        std::shared_ptr<media::MediaRoom> room = engine->createRoom(room::meetingRoomOptions({}));
        const auto connected =
            run(room->connect(QUrl(QString::fromStdString(link->signalUrl())), *token));
        if (!connected) {
            ADD_FAILURE() << name.toStdString() << "'s media room did not connect";
            return nullptr;
        }
        return room;
    }

    // Null until Alice has a room and that room shows Bob, which lets SetUp use it directly as a
    // wait condition.
    media::ParticipantPtr bobSeenByAlice() const
    {
        return aliceRoom ? aliceRoom->participantByIdentity(kBob) : nullptr;
    }

    // The assertions return only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void publishBobsCamera()
    {
        const auto made =
            run(engine->createCameraTrack(room::cameraCaptureFor(core::VideoOutputQuality::p480)));
        ASSERT_TRUE(made.has_value());
        const auto &track = *made;
        ASSERT_TRUE(run(bobRoom->publishTrack(
                            track, room::publishOptionsFor(bobRoom->options(), track->source())))
                        .has_value());
        // Waits on Alice's view of Bob rather than on his own room, because the mute events carry
        // `bob` as she sees him, and a camera that is off there leads to no request.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bob->isSourceEnabled(media::TrackSource::Camera); }, kStateWaitMs));
    }

    // The permission lists of the calls of that method, in the order they arrived.
    template <class Request> QList<QList<int>> permissionsSent(const std::string &path)
    {
        // One inner list per request, so both the number of requests and the order inside each
        // count: {{AUDIO, VIDEO, SCREEN}} differs from {{AUDIO, SCREEN, VIDEO}} and from {{AUDIO},
        // {VIDEO}, {SCREEN}}.
        QList<QList<int>> sent;
        for (const auto &call : faults().calls(path)) {
            Request request;
            EXPECT_TRUE(request.ParseFromString(call.requestBytes));
            EXPECT_EQ(request.roomid(), kRoom.toStdString());
            EXPECT_EQ(request.participantid(), kBob.toStdString());
            QList<int> permissions;
            for (int permission : request.permissions())
                permissions.append(permission);
            sent.append(permissions);
        }
        return sent;
    }

    // The data messages the media server relayed in the free room.
    QJsonArray dataLog()
    {
        // A failed request reads as an empty log, so a test that waits for one message just polls
        // again.
        const auto listed = sfu.control(u"/rooms/"_s + kRoom + u"/data-log"_s, {}, "GET");
        return listed ? listed->array() : QJsonArray();
    }

    // Records of the repository's outcomes whose text starts with `prefix`.
    [[nodiscard]] int logged(const QString &prefix) const
    {
        // Counts everything since the last log.clear(), so a test that reuses a prefix has to
        // clear the log between cases or expect a running total.
        return int(std::ranges::count_if(log.entries(), [&](const auto &entry) {
            return entry.description.startsWith(prefix);
        }));
    }

    // The first record that starts with `prefix`.
    [[nodiscard]] QString recordOf(const QString &prefix) const
    {
        // Gives an empty string when nothing matches, so a later contains() check fails instead of
        // crashing.
        for (const auto &entry : log.entries())
            if (entry.description.startsWith(prefix))
                return entry.description;
        return {};
    }

    // JoinRoom as whoever is signed in now.
    QCoro::Task<FailureOr<models::JoinRoomResult>> joinTheRoom()
    {
        return m_repository->joinRoom({kRoom, std::nullopt});
    }
    // MoveToSubRoom as whoever is signed in now.
    QCoro::Task<FailureOr<models::SubRoomTokenResult>> moveToSubRoom(const QString &subRoomId)
    {
        return m_repository->moveToSubRoom({kRoom, subRoomId});
    }

    // Qt events are processed while waiting, which is what lets answers and room updates arrive.
    // The condition runs many times, so it must not change anything, and the wait ends as soon as
    // it holds.
    [[nodiscard]] bool settles(const std::function<bool()> &done, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor(done, timeoutMs);
    }

    // The calls from now on get `deadline`, once no call is out.
    [[nodiscard]] bool useDeadline(std::chrono::milliseconds deadline)
    {
        // If calls are still out after the wait, && stops here and the deadline stays as it was.
        // The callback holds its own share of the list, so an entry can be appended even if it
        // comes after the fixture is gone.
        return settles([&] { return openCalls() == 0; }) &&
               useCallDeadline(clients(), addresses(), deadline,
                               [log = m_laterCalls](const QString &entry) { log->append(entry); });
    }
    // The calls sent and not yet answered, by the call log.
    [[nodiscard]] int openCalls() const
    {
        // Calls made before useDeadline() are logged in callLog() and later ones in m_laterCalls,
        // so only the sum covers a whole test.
        return openCallsIn(callLog()) + openCallsIn(*m_laterCalls);
    }
    // Any call the holder sent so far is in the backend's journal.
    [[nodiscard]] bool backendCaughtUp() { return testing::backendCaughtUp(clients()); }
    std::unique_ptr<room::ModeratorBloc> bloc;
    std::shared_ptr<media::MediaRoom> aliceRoom;
    std::shared_ptr<media::MediaRoom> bobRoom;
    MediaParticipant bob; // as Alice's room shows him
    // Declared before m_repository, which is given this sink, so it also outlives the repository
    // when members are destroyed in reverse order.
    protocol::InMemoryEventLogSink log;

private:
    std::unique_ptr<protocol::RoomRepository> m_repository;
    std::shared_ptr<QStringList> m_laterCalls = std::make_shared<QStringList>();
};

TEST_F(ModeratorBlocTest, RoleChangesSendTheirPermissionListsPerRoomKindAndLeaveTheOwnerAlone)
{
    const MediaParticipant alice(aliceRoom->localParticipant());
    // `given` and `removed` hold one inner list per expected request: {} means that no request may
    // be sent, {{AUDIO}} means one request with a single permission.
    struct Row {
        const char *name;
        std::function<ModeratorEvent()> event;
        QList<QList<int>> given;
        QList<QList<int>> removed;
    };
    const QList<Row> rows = {
        {"microphone on",
         [&] {
             // The first flag after the participant is the state the toggle starts from: false
             // grants the right, true takes it away, as the next row shows.
             return event::ToggleMicrophone{bob, false, false};
         },
         {{AUDIO}},
         {}},
        {"microphone off",
         [&] {
             return event::ToggleMicrophone{bob, true, false};
         },
         {},
         {{AUDIO}}},
        {"camera on",
         [&] {
             return event::ToggleCamera{bob, false, false};
         },
         {{VIDEO}},
         {}},
        {"camera off",
         [&] {
             return event::ToggleCamera{bob, true, false};
         },
         {},
         {{VIDEO}}},
        {"screen on",
         [&] {
             return event::ToggleScreenShare{bob, false, false};
         },
         {{SCREEN}},
         {}},
        {"screen off",
         [&] {
             return event::ToggleScreenShare{bob, true, false};
         },
         {},
         {{SCREEN}}},
        {"moderator made, any room",
         [&] {
             // All five rights travel in one request, so Bob cannot end up with half of the role
             // because one of several calls failed.
             return event::ToggleModerator{bob, roomOf(RoomType::unspecified), false};
         },
         {{MODERATE, MODIFY, AUDIO, SCREEN, VIDEO}},
         {}},
        {"moderator taken, all on screen",
         [&] {
             // In this room kind only the two moderating rights go; Bob keeps microphone, camera
             // and screen. The webinar row below takes all five.
             return event::ToggleModerator{bob, roomOf(RoomType::allOnScreen), true};
         },
         {},
         {{MODERATE, MODIFY}}},
        {"moderator taken, webinar",
         [&] {
             return event::ToggleModerator{bob, roomOf(RoomType::webinar), true};
         },
         {},
         {{MODERATE, MODIFY, AUDIO, SCREEN, VIDEO}}},
        {"moderator taken, unspecified",
         [&] {
             // With an unspecified type no removal is sent at all, although granting the role with
             // the same type works two rows up.
             return event::ToggleModerator{bob, roomOf(RoomType::unspecified), true};
         },
         {},
         {}},
        {"owner made moderator",
         [&] {
             // Alice is the ownerId that roomOf() sets, so neither this row nor the next may lead
             // to a request.
             return event::ToggleModerator{alice, roomOf(RoomType::webinar), false};
         },
         {},
         {}},
        {"owner's role taken",
         [&] {
             return event::ToggleModerator{alice, roomOf(RoomType::webinar), true};
         },
         {},
         {}},
        {"speaker from a participant",
         [&] {
             return event::ToggleSpeaker{bob, false};
         },
         {{AUDIO, VIDEO, SCREEN}},
         {}},
        {"speaker from a moderator",
         [&] {
             // The one row with two requests, a removal and a grant, so it waits for two records.
             // Their order is checked in the next test.
             return event::ToggleSpeaker{bob, true};
         },
         {{AUDIO, VIDEO, SCREEN}},
         {{MODERATE, MODIFY}}},
        {"listener",
         [&] { return event::ToggleListener{bob}; },
         {},
         {{MODERATE, MODIFY, AUDIO, SCREEN, VIDEO}}},
        {"microphone asked for without the right",
         [&] {
             return event::RequestTurnOnDevice{bob, media::TrackSource::Microphone, false};
         },
         {{AUDIO}},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the backend's journal, so the lists compared below hold this row's requests
        // only.
        faults().forgetCalls();
        bloc->add(row.event());
        const int expected = int(row.given.size() + row.removed.size());
        // A row that expects nothing passes here at once and depends on backendCaughtUp() to bring
        // any stray request into the journal. With >=, a surplus record does not stall the wait;
        // the list comparison then reports it.
        ASSERT_TRUE(settles([&] { return logged(u"Permissions"_s) >= expected; }));
        ASSERT_TRUE(backendCaughtUp()); // nothing more follows
        EXPECT_EQ(permissionsSent<v1::GivePermissionsRequest>(kGive), row.given);
        EXPECT_EQ(permissionsSent<v1::RemovePermissionsRequest>(kRemove), row.removed);
        // Without this the record of "microphone on" would satisfy the wait of "microphone off"
        // before its own answer had come.
        log.clear();
    }
    // Asking without the right grants it, then asks as with it: one lossy message to everyone.
    ASSERT_TRUE(settles([&] { return dataLog().size() == 1; }));
    EXPECT_EQ(dataLog().first().toObject()[u"topic"_s].toString(), u"requestTurnOnDevice"_s);
    // The rights arrive at Bob through his metadata.
    bloc->add(event::ToggleModerator{bob, roomOf(RoomType::webinar), false});
    // Read from Bob's own room, so this covers the whole way from the backend through the media
    // server to his client.
    EXPECT_TRUE(settles([&] {
        return bobRoom->localParticipant()->metadata.contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s);
    }));
}

// A grant racing the removal of the role could be undone by it: the grant waits its turn.
TEST_F(ModeratorBlocTest, MakingAModeratorASpeakerRemovesTheRoleBeforeGranting)
{
    // The delay keeps the removal unanswered long enough to look for a grant sent too early.
    faults().set(kRemove, backend::Fault::delayed(2s));
    bloc->add(event::ToggleSpeaker{bob, true});
    // The count rises when the request arrives, not when it is answered, so the removal is still
    // out at this point.
    ASSERT_TRUE(settles([&] { return faults().count(kRemove) == 1; }));
    // A grant sent alongside the removal would be in the journal after this, which gives the zero
    // count below its meaning.
    ASSERT_TRUE(backendCaughtUp());
    // Read before the grants: the grant could only follow an answer seen by then.
    ASSERT_FALSE(answeredIn(callLog(), kRemove))
        << "the removal was answered before it could be checked";
    EXPECT_EQ(faults().count(kGive), 0) << "granted while the removal was still out";
    ASSERT_TRUE(settles([&] { return faults().count(kGive) == 1; }));
    EXPECT_EQ(permissionsSent<v1::GivePermissionsRequest>(kGive),
              (QList<QList<int>>{{AUDIO, VIDEO, SCREEN}}));
}

// The screens tell a ban's outcome only once the backend has answered it.
TEST_F(ModeratorBlocTest, EachBanIsAnsweredWithItsOutcome)
{
    QList<models::moderator_effect::BanAnswered> answers;
    bloc->effects(aliceRoom.get(), [&](const models::ModeratorEffect &effect) {
        // Effects are a variant, so other kinds are passed over and only ban answers are counted.
        if (const auto *answer = std::get_if<models::moderator_effect::BanAnswered>(&effect))
            answers.append(*answer);
    });
    faults().set(kBan, backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE));
    bloc->add(event::Banned{kRoom, kBob, true});
    ASSERT_TRUE(settles([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].participantId, kBob);
    EXPECT_TRUE(answers[0].ban);
    // The effect carries the ban's own failure type, not the UNAVAILABLE status the backend
    // returned.
    EXPECT_EQ(answers[0].failure, std::optional(Failure(SetParticipantBanFailure{})));

    faults().clear();
    // The same ban once more: it is sent because the first one has been answered, whereas a repeat
    // while one is still out is dropped.
    bloc->add(event::Banned{kRoom, kBob, true});
    ASSERT_TRUE(settles([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].roomId, kRoom);
    EXPECT_FALSE(answers[1].failure.has_value());
    // The list is loaded by a separate call after the ban, so the outcome can be reported before
    // Bob appears in it.
    EXPECT_TRUE(settles([&] { return bloc->state().bannedUsers.contains(kBob); }));
}

TEST_F(ModeratorBlocTest, AMutedCameraIsTurnedOffAtTheServerAndOnlyItsOwnerIsTold)
{
    ASSERT_NO_FATAL_FAILURE(publishBobsCamera());
    // Taken before muting, so that the track id in the request can be compared with the camera Bob
    // really published.
    const auto camera = bob->publicationBySource(media::TrackSource::Camera);
    ASSERT_TRUE(camera);
    bloc->add(event::MuteCamera{bob});
    bloc->add(event::MuteCamera{bob}); // a double tap: one request
    // The message to Bob follows the server's answer to the mute, so once it is in the data log
    // the mute request has been counted too.
    ASSERT_TRUE(settles([&] { return dataLog().size() == 1; }));
    ASSERT_EQ(faults().count(kMute), 1);
    v1::MuteParticipantTrackRequest request;
    const auto call = faults().last(kMute);
    ASSERT_TRUE(call && request.ParseFromString(call->requestBytes));
    EXPECT_EQ(request.tracksid(), camera->sid.toStdString());
    EXPECT_EQ(request.participantid(), kBob.toStdString());

    const QJsonObject sent = dataLog().first().toObject();
    EXPECT_EQ(sent[u"sender"_s].toString(), kAlice);
    EXPECT_EQ(sent[u"topic"_s].toString(), u"trackMuted"_s);
    // Bob is the only destination. An empty list, as in the microphone request of the next test,
    // addresses everyone.
    EXPECT_EQ(sent[u"destinations"_s].toArray(), QJsonArray{kBob});
    EXPECT_TRUE(sent[u"reliable"_s].toBool());
    EXPECT_EQ(QByteArray::fromBase64(sent[u"payload"_s].toString().toLatin1()), "camera");
    // Bob's own camera is muted by the server, and Alice sees it off.
    EXPECT_TRUE(settles([&] {
        const auto own =
            bobRoom->localParticipant()->publicationBySource(media::TrackSource::Camera);
        return own && own->muted;
    }));
    // The next MuteCamera is dropped only if Alice already sees the camera off, so the test must
    // not go on before that.
    ASSERT_TRUE(settles([&] { return !bob->isSourceEnabled(media::TrackSource::Camera); }));

    // Off already, or never published: nothing is sent.
    bloc->add(event::MuteCamera{bob});
    bloc->add(event::MuteMicrophone{bob});
    bloc->add(event::MuteScreenShare{bob});
    // Nothing is expected to happen, so there is no event to wait for; syncing with the journal
    // makes the unchanged counts below conclusive.
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(faults().count(kMute), 1);
    EXPECT_EQ(dataLog().size(), 1);
}

TEST_F(ModeratorBlocTest, AskingForTheMicrophoneWithTheRightGoesToEveryoneAsLossyData)
{
    bloc->add(event::RequestTurnOnDevice{bob, media::TrackSource::Microphone, true});
    ASSERT_TRUE(settles([&] { return dataLog().size() == 1; }));
    const QJsonObject sent = dataLog().first().toObject();
    EXPECT_EQ(sent[u"topic"_s].toString(), u"requestTurnOnDevice"_s);
    EXPECT_TRUE(sent[u"destinations"_s].toArray().isEmpty());
    EXPECT_FALSE(sent[u"reliable"_s].toBool());
    // The data log stores payloads in base64, so the text is decoded before comparing. It names
    // the participant asked, since the message itself goes to everyone.
    EXPECT_EQ(QByteArray::fromBase64(sent[u"payload"_s].toString().toLatin1()),
              R"({"participantId":"user-bob"})");
    // With the last flag true the right is taken as held and no grant precedes the message. The
    // role table covers the other case, where AUDIO is granted first.
    EXPECT_EQ(faults().count(kGive), 0);
}

TEST_F(ModeratorBlocTest, AParticipantIsActedOnThroughTheRoomThatHoldsIt)
{
    // Both are in a sub-room too, on a media server of its own.
    InProcessMeeting subRooms;
    const QString subRoom = u"room-free-sub-1"_s;
    const auto aliceSub = subRooms.join(subRoom, kAlice);
    const auto bobSub = subRooms.join(subRoom, kBob);
    ASSERT_TRUE(settles([&] { return aliceSub->participantByIdentity(kBob) != nullptr; }));
    const MediaParticipant bobInSub(aliceSub->participantByIdentity(kBob));
    // Both rooms contain user-bob, and the sub-room comes first. A search by identity alone would
    // send both requests below to the sub-room, so the holder has to tell which room the given
    // participant belongs to.
    bloc->followRooms([&] { return QList<room::MediaRoomPtr>{aliceSub, aliceRoom}; });

    bloc->add(event::RequestTurnOnDevice{bobInSub, media::TrackSource::Microphone, true});
    ASSERT_TRUE(settles([&] { return subRooms.hub.dataLog().size() == 1; }));
    EXPECT_EQ(subRooms.hub.dataLog().first().room, subRoom);
    EXPECT_EQ(subRooms.hub.dataLog().first().senderIdentity, kAlice);
    bloc->add(event::RequestTurnOnDevice{bob, media::TrackSource::Microphone, true});
    ASSERT_TRUE(settles([&] { return dataLog().size() == 1; }));
    // Still one message in the sub-room: the second request went to the main room and was not sent
    // to both.
    EXPECT_EQ(subRooms.hub.dataLog().size(), 1);

    // Held by no room the holder follows: nothing is asked.
    bloc->followRooms([this] { return QList<room::MediaRoomPtr>{aliceRoom}; });
    bloc->add(event::RequestTurnOnDevice{bobInSub, media::TrackSource::Microphone, true});
    bloc->add(event::Kicked{bobInSub});
    bloc->add(event::ToggleListener{bobInSub});
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(subRooms.hub.dataLog().size(), 1);
    // A kick or a removed right for a participant outside the followed rooms must not fall back to
    // the main room, where the same identity is present.
    EXPECT_EQ(faults().count(kKick) + faults().count(kRemove), 0);
}

TEST_F(ModeratorBlocTest, InsideASubRoomTheCallsNameItAndTheBackendActsThere)
{
    // The id the backend gives the first sub-room of room-free. The test relies on this form, as
    // the id is not read from a reply.
    const std::string subRoom = "room-free-sub-1";
    google::protobuf::Empty empty;
    v1::CreateSubRoomsRequest create;
    create.set_roomid(seed::freeRoom);
    create.set_subroomscount(1);
    // Each of these calls gets a fresh context from asAlice(), because a gRPC client context
    // serves one call only. The order matters: the sub-room is created, then started, and Bob is
    // placed in it before he moves.
    ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
    v1::StartSubRoomsRequest start;
    start.set_roomid(seed::freeRoom);
    ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    v1::AddParticipantsToSubRoomRequest place;
    place.set_roomid(seed::freeRoom);
    place.set_subroomid(subRoom);
    place.add_participantids(seed::bobId);
    ASSERT_TRUE(moderator().AddParticipantsToSubRoom(asAlice().get(), place, &empty).ok());
    // Moves whoever is signed in at the moment of the call, hence the sign-in before each use. If
    // the move fails, the empty token makes the connection fail as well, and both are reported.
    const auto enter = [&] {
        const auto moved = run(moveToSubRoom(QString::fromStdString(subRoom)));
        EXPECT_TRUE(moved.has_value());
        std::shared_ptr<media::MediaRoom> room = engine->createRoom(room::meetingRoomOptions({}));
        EXPECT_TRUE(run(room->connect(QUrl(QString::fromStdString(link->signalUrl())),
                                      moved ? moved->token : QString()))
                        .has_value());
        return room;
    };
    signInAsBob();
    const auto bobSub = enter();
    // Alice signs in last, so the holder's calls below are made under her name.
    signInAsAlice();
    const auto aliceSub = enter();
    ASSERT_TRUE(settles([&] { return aliceSub->participantByIdentity(kBob) != nullptr; }));
    const MediaParticipant bobInSub(aliceSub->participantByIdentity(kBob));
    bloc->followRooms([&] { return QList<room::MediaRoomPtr>{aliceSub, aliceRoom}; });

    bloc->add(event::ToggleScreenShare{bobInSub, true, false});
    ASSERT_TRUE(settles([&] { return faults().count(kRemove) == 1; }));
    v1::RemovePermissionsRequest taken;
    const auto call = faults().last(kRemove);
    ASSERT_TRUE(call && taken.ParseFromString(call->requestBytes));
    // The request names the sub-room because bobInSub came from aliceSub. The same action on `bob`
    // would name room-free.
    EXPECT_EQ(taken.roomid(), subRoom);
    EXPECT_TRUE(settles([&] {
        return !bobSub->localParticipant()->metadata.contains(u"ROOM_PERMISSION_SHARE_SCREEN"_s) &&
               !bobRoom->localParticipant()->metadata.contains(u"ROOM_PERMISSION_SHARE_SCREEN"_s);
    })) << "the right goes in both of his rooms";

    // Here too the call names only the sub-room, yet Bob has to drop out of both media rooms.
    bloc->add(event::Kicked{bobInSub});
    EXPECT_TRUE(settles([&] {
        return bobSub->connectionState() == media::ConnectionState::Disconnected &&
               bobRoom->connectionState() == media::ConnectionState::Disconnected;
    }));
    EXPECT_TRUE(settles([&] {
        return logged(u"Participant kicked successfully: roomId: room-free-sub-1"_s) == 1;
    }));
}

TEST_F(ModeratorBlocTest, AKickedParticipantLeavesTheMediaRoom)
{
    bloc->add(event::Kicked{bob});
    bloc->add(event::Kicked{bob}); // a double tap: one request
    ASSERT_TRUE(settles(
        [&] { return bobRoom->connectionState() == media::ConnectionState::Disconnected; }));
    // The reason separates a kick from a connection that was lost or that Bob closed himself.
    EXPECT_EQ(bobRoom->disconnectReason(), media::DisconnectReason::ParticipantRemoved);
    EXPECT_FALSE(mediaParticipants(seed::freeRoom).contains(kBob));
    EXPECT_EQ(faults().count(kKick), 1);
    // The comma after room-free keeps this prefix from matching a kick recorded for
    // room-free-sub-1.
    EXPECT_EQ(
        logged(u"Participant kicked successfully: roomId: room-free, participantId: user-bob"_s),
        1);
}

TEST_F(ModeratorBlocTest, BansAndUnbansReloadTheListAndDecideWhetherTheUserMayJoin)
{
    QList<models::ModeratorState> states;
    // Collects each state the holder emits, beginning with the current one, for the total at the
    // end of the test.
    bloc->watch(aliceRoom.get(), [&](const models::ModeratorState &s) { states.append(s); });
    bloc->add(event::Banned{kRoom, kBob, true});
    bloc->add(event::Banned{kRoom, kBob, true}); // a double tap: one request
    // Bob appears only once the reloaded list has arrived, so by now both the ban and its reload
    // are done and can be counted.
    ASSERT_TRUE(settles([&] { return bloc->state().bannedUsers.contains(kBob); }));
    EXPECT_EQ(bloc->state().bannedUsers.value(kBob).displayName, u"Bob"_s);
    EXPECT_EQ(faults().count(kBan), 1);
    EXPECT_EQ(faults().count(kBanList), 1);

    signInAsBob();
    const auto refused = run(joinTheRoom());
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), Failure(UserBannedFailure{}));
    // The unban and the second ban below have to be sent by Alice again, not by the banned user.
    signInAsAlice();

    // A failed reload keeps the list it had, and says why it is not new.
    faults().set(kBanList, backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE));
    bloc->add(event::Banned{kRoom, QString::fromLatin1(seed::guestId), true});
    // This count shows only that the reload reached the backend. The wait for the log record that
    // follows makes sure its refusal has come back before the state is read.
    ASSERT_TRUE(settles([&] { return faults().count(kBanList) == 2; }));
    ASSERT_TRUE(settles([&] { return logged(u"Failed to retrieve ban list: "_s) == 1; }));
    EXPECT_EQ(bloc->state().bannedUsers.keys(), QStringList{kBob});
    EXPECT_EQ(bloc->state().banListFailure, std::optional<Failure>(BannedListFailure{}));
    faults().clear();

    bloc->add(event::Banned{kRoom, kBob, false});
    ASSERT_TRUE(settles([&] { return !bloc->state().bannedUsers.contains(kBob); }));
    // The guest turns up now: that ban had succeeded although its reload was refused, and this is
    // the first list loaded since.
    EXPECT_EQ(bloc->state().bannedUsers.keys(), QStringList{QString::fromLatin1(seed::guestId)});
    EXPECT_FALSE(bloc->state().banListFailure) << "a list that loads clears the failure";
    signInAsBob();
    EXPECT_TRUE(run(joinTheRoom()).has_value());
    signInAsAlice();

    // The initial state, the first list, the failed reload, the one after the unban.
    EXPECT_EQ(states.size(), 4);
}

TEST_F(ModeratorBlocTest, ClosingTheMeetingDeletesTheMediaRoomForEveryone)
{
    bloc->add(event::CloseRoom{kRoom});
    bloc->add(event::CloseRoom{kRoom}); // a double tap: one request
    // Both rooms are waited for, because Alice is put out of the meeting she closes just as Bob
    // is.
    ASSERT_TRUE(settles([&] {
        return bobRoom->connectionState() == media::ConnectionState::Disconnected &&
               aliceRoom->connectionState() == media::ConnectionState::Disconnected;
    }));
    EXPECT_EQ(bobRoom->disconnectReason(), media::DisconnectReason::RoomDeleted);
    EXPECT_EQ(aliceRoom->disconnectReason(), media::DisconnectReason::RoomDeleted);
    EXPECT_EQ(faults().count(kClose), 1);
    v1::CloseRoomRequest request;
    const auto call = faults().last(kClose);
    ASSERT_TRUE(call && request.ParseFromString(call->requestBytes));
    EXPECT_EQ(request.timeoutsec(), 0); // never set
    // Asks the media server itself, since disconnected clients alone do not prove that the room is
    // gone.
    const auto rooms = sfu.control(u"/rooms"_s, {}, "GET");
    ASSERT_TRUE(rooms.has_value());
    EXPECT_FALSE((rooms ? rooms->array() : QJsonArray()).contains(kRoom));
}

TEST_F(ModeratorBlocTest, ABurstOfTenThousandBansEndsInOneReloadAndOneState)
{
    constexpr int kBans = 10000;
    int states = 0;
    bloc->watch(aliceRoom.get(), [&](const models::ModeratorState &) { ++states; });
    // The ids are all different, so the guard against repeated taps drops none of these and each
    // ban is a request of its own.
    for (int i = 0; i < kBans; ++i)
        bloc->add(event::Banned{kRoom, u"user-banned-%1"_s.arg(i), true});
    // The list fills only from the single reload after the bans, so this waits for all ten
    // thousand answers; hence 60 s instead of the usual limit.
    ASSERT_TRUE(settles([&] { return bloc->state().bannedUsers.size() == kBans; }, 60000))
        << faults().count(kBan) << " bans arrived";
    // A second reload sent behind the first would be in the journal after this, and the count of
    // one below would fail.
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(faults().count(kBan), kBans);
    EXPECT_EQ(faults().count(kBanList), 1);
    EXPECT_EQ(states, 2); // the initial one and the full list
}

TEST_F(ModeratorBlocTest, AHolderClosedWhileItWaitsEmitsAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(publishBobsCamera());
    // Both delays hold answers back until after close(), so the holder is closed with a list load
    // and a mute still out.
    faults().set(kBanList, backend::Fault::delayed(500ms));
    faults().set(kMute, backend::Fault::delayed(500ms));
    int states = 0;
    bloc->watch(aliceRoom.get(), [&](const models::ModeratorState &) { ++states; });
    bloc->add(event::GetBanList{kRoom});
    bloc->add(event::MuteCamera{bob});
    bloc->add(event::Banned{kRoom, kBob, true});
    // Waits for arrival only. Waiting for the answers would let the holder finish its work before
    // it is closed.
    ASSERT_TRUE(settles([&] { return faults().count(kMute) == 1 && faults().count(kBan) == 1; }));
    bloc->close();
    ASSERT_TRUE(settles([&] { return openCalls() == 0; })); // every answer has come
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(states, 1); // only the initial one
    EXPECT_TRUE(bloc->state().bannedUsers.isEmpty());
    // The message to Bob normally follows the mute's answer. That answer came after close(), so it
    // must not be sent.
    EXPECT_TRUE(dataLog().isEmpty());
    EXPECT_EQ(faults().count(kBanList), 1); // the ban's reload was not asked for
}

// The same meeting with a short deadline on every call after the joins.
class ModeratorFaultsTest : public ModeratorBlocTest {
protected:
    void SetUp() override
    {
        ModeratorBlocTest::SetUp();
        // The fatal failure may come from the joins in the parent's SetUp, and the deadline is of
        // no use without a meeting.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(useDeadline(1s));
    }
};

TEST_F(ModeratorFaultsTest, EveryCallEndsWithinTheDeadlineUnderRefusalsDelaysAndHangs)
{
    ASSERT_NO_FATAL_FAILURE(publishBobsCamera());
    struct Row {
        const char *name;
        std::string path;
        std::function<ModeratorEvent()> event;
        QString failure;      // the start of the repository's record of a failure
        bool reloads = false; // the ban list is loaded after each outcome
    };
    // Waits for the ban list loads that follow `bans` ban outcomes, so they spill into no case.
    const auto reloadsSettle = [&](const Row &row, int bans) {
        // Rows that do not reload pass at once. For a ban, successes and failures are added up,
        // because the list is loaded after a refused ban as well as an accepted one.
        return !row.reloads || settles([&] {
            return logged(u"Ban list retrieved"_s) + logged(u"Failed to retrieve ban list"_s) ==
                   bans;
        });
    };
    const QList<Row> rows = {
        {"give", kGive,
         [&] {
             return event::ToggleMicrophone{bob, false, false};
         },
         u"Failed to give permissions: "_s},
        {"remove", kRemove, [&] { return event::ToggleListener{bob}; },
         u"Failed to remove permissions: "_s},
        {"mute", kMute, [&] { return event::MuteCamera{bob}; },
         u"Failed to mute participant track: "_s},
        {"ban list", kBanList, [&] { return event::GetBanList{kRoom}; },
         u"Failed to retrieve ban list: "_s},
        {"kick", kKick, [&] { return event::Kicked{bob}; }, u"Failed to kick participant: "_s},
        {"ban", kBan,
         [&] {
             return event::Banned{kRoom, kBob, true};
         },
         u"Failed to update participant ban status: "_s, true},
        {"close", kClose, [&] { return event::CloseRoom{kRoom}; }, u"Failed to close room: "_s},
    };
    struct Switch {
        const char *name;
        backend::Fault fault;
        QString failure; // the failure of the record
    };
    // A refusal is answered at once, while a hanging call has to run into the 1 s deadline. The
    // expected failure text tells the two apart.
    const QList<Switch> switches = {
        {"unavailable", backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE),
         u"UnavailableFailure"_s},
        {"hang", backend::Fault::hanging(), u"DeadlineExceededFailure"_s},
    };
    for (const Row &row : rows) {
        for (const Switch &s : switches) {
            SCOPED_TRACE(std::string(row.name) + ", " + s.name);
            faults().clear();
            faults().forgetCalls();
            // The counts of 1 and 2 below are totals for this pair of row and fault, so the log
            // has to start empty.
            log.clear();
            faults().set(row.path, s.fault);
            QElapsedTimer timer;
            timer.start();
            bloc->add(row.event());
            ASSERT_TRUE(settles([&] { return logged(row.failure) == 1; }));
            // The 1 s deadline plus 1 s of slack for a busy machine.
            EXPECT_LT(timer.elapsed(), 2000);
            EXPECT_TRUE(recordOf(row.failure).contains(s.failure))
                << recordOf(row.failure).toStdString();
            // Nothing is left in flight: the same action is sent anew (and refused, so that
            // the meeting stays as it was for the next case).
            faults().set(row.path, backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE));
            bloc->add(row.event());
            // Two in total, the first failure and this one. If the holder still took the first
            // action to be in flight, it would drop this one as a repeat and the count would stay
            // at 1.
            ASSERT_TRUE(settles([&] { return logged(row.failure) == 2; }));
            EXPECT_EQ(faults().count(row.path), 2);
            ASSERT_TRUE(reloadsSettle(row, 2));
        }
    }
    // Answers that come too late: the server still acts on them (a muted camera, a kick, a ban
    // that takes Bob out too, the end of the meeting), so the rows go in an order where that
    // spoils none of the next (a ban needs nobody in the room).
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + ", too slow");
        faults().clear();
        log.clear();
        // Between the 1 s deadline and the 2 s limit below: the client gives up at 1 s, and the
        // server's answer at 1.5 s finds nobody waiting. The deadline failure in the record proves
        // that the call was not simply waited out.
        faults().set(row.path, backend::Fault::delayed(1500ms));
        QElapsedTimer timer;
        timer.start();
        bloc->add(row.event());
        ASSERT_TRUE(settles([&] { return logged(row.failure) == 1; }));
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_TRUE(recordOf(row.failure).contains(u"DeadlineExceededFailure"_s));
        // One ban in this pass, so one reload, against two in the pass above.
        ASSERT_TRUE(reloadsSettle(row, 1));
    }
}

TEST_F(ModeratorFaultsTest, ADelayWithinTheDeadlineIsWaitedFor)
{
    // 600 ms leaves 400 ms of the 1 s deadline, so the call is slow but must still succeed.
    faults().set(kGive, backend::Fault::delayed(600ms));
    faults().set(kBanList, backend::Fault::delayed(600ms));
    bloc->add(event::ToggleCamera{bob, false, false});
    bloc->add(event::Banned{kRoom, kBob, true});
    EXPECT_TRUE(settles([&] { return logged(u"Permissions given successfully: "_s) == 1; }));
    // Bob enters the state only through the delayed list, so this proves that the reload was
    // waited for and not just the ban.
    EXPECT_TRUE(settles([&] { return bloc->state().bannedUsers.contains(kBob); }));
}

} // namespace
} // namespace kelvara::testing
