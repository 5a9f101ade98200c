// The in-meeting holder's set-up: its first state, the room it follows, reactions and closing.
#include "features/meeting_session/meeting_room_fixture.h"

#include "features/meeting_screen/ui/handset/compact_toolbar.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/watched_media_engine.h"
#include "platform/media/system/microphone_level_recorder.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelvara::models::MeetingRooms;
using kelvara::models::RoomNewState;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using platform::media::ConnectionState;

// Participant metadata in the JSON form the room carries it. The name in it is expected back in
// localParticipantMeta once the holder has taken the room.
const QString kOwnMeta =
    uR"({"displayName": "Ann", "permissions": ["ROOM_PERMISSION_SHARE_AUDIO"]})"_s;
// The owner "ann" differs from the empty owner of the initial state, so a test that reads it back
// knows this text was decoded.
const QString kRoomMeta = uR"({"ownerId": "ann", "roomType": "ROOM_TYPE_WEBINAR",
    "roomPrivacy": "ROOM_PRIVACY_FREE", "permanent": true, "startTS": 1700000000})"_s;

class MeetingRoomBlocTest : public MeetingRoomFixture {
protected:
    // Ann's connected room with its metadata, handed to the holder.
    std::shared_ptr<platform::media::MediaRoom> startIn(const QString &roomMeta)
    {
        // The Started event is added before this returns, and the tests read the holder's state
        // straight afterwards without waiting.
        return startAs(u"ann"_s, kOwnMeta, roomMeta);
    }
};

TEST_F(MeetingRoomBlocTest, StartsEmptyWithItsPanelsShownAndTwentyTilesAPage)
{
    const RoomNewState &s = bloc->state();
    // The room metadata is taken from the state under test because its start time comes from the
    // clock. Everything else must equal a default state.
    EXPECT_EQ(s, copyWithIn(RoomNewState{}, &RoomNewState::rooms, &MeetingRooms::roomMeta,
                            s.rooms.roomMeta));
    EXPECT_TRUE(s.view.isControlsVisible);
    EXPECT_TRUE(s.view.isSharePanelVisible);
    EXPECT_FALSE(s.view.isChatOverlayVisible || s.view.onTheGoEnabled ||
                 s.view.expansionEmojiPanedEnabled);
    EXPECT_EQ(s.view.visibleParticipantOnPageCount, 20);
    EXPECT_EQ(s.view.participantTabInitialIndex, 0);
    EXPECT_EQ(s.view.selectedParticipantFilter, models::ParticipantFilter::active);
    EXPECT_TRUE(isInitial(s.requests.recording) && isInitial(s.requests.moveBetweenRooms));
    EXPECT_EQ(s.rooms.roomMeta.ownerId, QString());
    // Five seconds allow for a slow run, yet a start time in milliseconds would be about a
    // thousand times too large and fail.
    EXPECT_LE(std::abs(s.rooms.roomMeta.startTS - QDateTime::currentSecsSinceEpoch()), 5)
        << "the empty room metadata starts now, in seconds";

    // View events take effect within add, so the state is read back with no turn of the event
    // loop.
    bloc->add(event::ToggleChatOverlay{});
    EXPECT_TRUE(bloc->state().view.isChatOverlayVisible);
    bloc->add(event::SetVisibleParticipantCount{9});
    EXPECT_EQ(bloc->state().view.visibleParticipantOnPageCount, 9);
}

TEST_F(MeetingRoomBlocTest, FollowsTheStartedRoomWithItsMetadata)
{
    const auto room = startIn(kRoomMeta);
    // Compares pointers: the state must hold this very room.
    EXPECT_EQ(bloc->state().rooms.room.get(), room.get());
    EXPECT_EQ(bloc->state().rooms.roomMeta.ownerId, u"ann"_s);
    EXPECT_EQ(bloc->state().rooms.roomMeta.roomType, models::RoomType::webinar);
    EXPECT_EQ(bloc->state().rooms.localParticipantMeta.displayName, u"Ann"_s);

    bool joined = false;
    QObject watching; // goes before `joined`: the holder's close still signals
    QObject::connect(&bloc->session(), &room::MeetingSession::signalled, &watching,
                     [&](const room::RoomSignal &s) {
                         // The or-assignment keeps the flag once it is set, so later signals of
                         // other kinds cannot clear it.
                         joined |= std::holds_alternative<room::room_signal::ParticipantJoined>(s);
                     });
    const auto bob = media.join(u"daily"_s, u"bob"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return joined; }));
}

// The breakout rooms' holder lists the session's roster whenever the lists were written anew.
TEST_F(MeetingRoomBlocTest, TheSessionTellsOfItsRosterOnceTheListsAreWritten)
{
    startIn(kRoomMeta);
    QList<QList<models::ParticipantWithMeta>> told;
    QObject watching;
    QObject::connect(&bloc->session(), &room::MeetingSession::rosterChanged, &watching, [&] {
        told << bloc->session().roster().allParticipants();
        // Compared inside the slot because the order matters: when the signal comes, the state's
        // list must already be written. A check after the wait would miss a signal sent too early.
        EXPECT_EQ(told.last(), bloc->state().lists.allParticipantsListTile);
    });
    const auto bob = media.join(u"daily"_s, u"bob"_s, uR"({"displayName": "Bob"})"_s);
    // Waits for the newest list to hold two people, Ann and Bob, since an earlier signal may tell
    // of fewer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && told.last().size() == 2; }));
    EXPECT_EQ(bloc->session().mainRoomMeta(), bloc->state().rooms.roomMeta);
}

TEST_F(MeetingRoomBlocTest, UnreadableMetadataStillFollowsTheRoom)
{
    // A copy, because a reference to the state would change along with it and the later comparison
    // would prove nothing.
    const RoomNewState before = bloc->state();
    const auto room = startIn(u"not json"_s);
    EXPECT_EQ(bloc->state().rooms.room.get(), room.get());
    EXPECT_EQ(bloc->state().rooms.roomMeta, before.rooms.roomMeta);
    // Closing must still reach the room although its metadata was never read. The disconnect ends
    // on the event loop, hence the wait.
    bloc->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return room->connectionState() == ConnectionState::Disconnected; }));
}

TEST_F(MeetingRoomBlocTest, FiveReactionsWithinTheWindowSendOne)
{
    ManualClock clock;
    const auto room = startIn(kRoomMeta);
    QList<models::RoomReactionEntity> echoed;
    QObject watching;
    QObject::connect(bloc.get(), &room::MeetingRoomBloc::reactionSent, &watching,
                     [&](const models::RoomReactionEntity &r) { echoed << r; });
    // 0.25 has an exact binary form, so it prints unchanged in the payload checked below. The
    // value "r1" is not part of that payload.
    const models::RoomReactionEntity like{u"r1"_s, u"Ann"_s, models::ReactionType::like, 0.25};
    // The five go out at 0, 50, 100, 150 and 200 ms, and the last advance leaves the clock at 250
    // ms.
    for (int i = 0; i < 5; ++i) {
        bloc->add(event::SendReaction{like});
        clock.advance(50ms);
    }
    ManualClock::settle();
    // Both the echo and the server's log are counted: a reaction held back must be neither shown
    // to its sender nor sent.
    ASSERT_EQ(echoed.size(), 1);
    const auto sent = media.hub.dataLog();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().topic, u"roomReaction"_s);
    EXPECT_FALSE(sent.front().reliable);
    EXPECT_EQ(sent.front().senderIdentity, u"ann"_s);
    EXPECT_EQ(sent.front().payload,
              R"({"displayName":"Ann","reactionType":"REACTION_TYPE_LIKE","xPos":0.25})");

    clock.advance(50ms); // 300 ms after the first
    bloc->add(event::SendReaction{like});
    ManualClock::settle();
    // The reaction at 200 ms was held back and the one at 300 ms passes, so both counts rise from
    // one to two.
    EXPECT_EQ(echoed.size(), 2);
    EXPECT_EQ(media.hub.dataLog().size(), 2);
}

// Asked to, the holder listens to the microphone, and the meeting's levels follow what it hears:
// a tone above the handset hint's threshold, a murmur below it. Closed, it hears no more.
TEST_F(MeetingRoomBlocTest, TheMicrophoneServiceFeedsTheLevelsFromTheRecorder)
{
    struct Case {
        const char *name;
        QString source;
        bool aboveHint;
    };
    // The volume is a linear amplitude: 0.5 is about 6 dB below full scale and 0.01 is 40 dB
    // below, which puts the two tones on either side of the threshold. A live source delivers at
    // the pace of real time.
    const Case cases[] = {
        {"a voice", u"audiotestsrc is-live=true wave=sine volume=0.5"_s, true},
        {"a murmur", u"audiotestsrc is-live=true wave=sine volume=0.01"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<WatchedMediaEngine>();
        engine->setLevelSource(c.source);
        remakeWith({engine, {}, nullptr});
        // The spy needs the new holder's monitor, so it comes after remakeWith, and before the
        // service starts so that the first level is counted too.
        QSignalSpy levels(&bloc->microphoneLevels(), &room::MicrophoneLevelMonitor::levelChanged);
        bloc->add(event::StartMicrophoneService{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return levels.size() >= 3; }, kStateWaitMs));
        // Each level heard must fall on the expected side, the first one included, not just their
        // average.
        for (const QList<QVariant> &level : levels)
            EXPECT_EQ(level.at(0).toInt() > room::CompactControlRow::kSpeakingLevel, c.aboveHint)
                << level.at(0).toInt();

        bloc->close();
        const qsizetype heard = levels.size();
        // Three intervals give a recorder that was still running time to report again. The holder
        // is closed but not destroyed, so the spied monitor is still there to signal.
        QTest::qWait(3 * platform::media::MicrophoneLevelRecorder::kIntervalMs);
        EXPECT_EQ(levels.size(), heard);
    }
}

TEST_F(MeetingRoomBlocTest, ClosingBeforeTheStartDisconnectsNothing)
{
    const auto room = media.join(u"daily"_s, u"ann"_s);
    bloc->close();
    // A start that comes after the close must be ignored. If the holder took the room now, its
    // destruction would disconnect it, as the next test shows for a started room.
    bloc->add(event::Started{models::MeetingRoomHandle(room)});
    bloc.reset();
    // Gives a disconnect queued by mistake the chance to run before the room is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(room->connectionState(), ConnectionState::Connected);
    EXPECT_EQ(media.hub.identities(u"daily"_s), QStringList{u"ann"_s});
}

TEST_F(MeetingRoomBlocTest, ClosingLeavesTheStartedRoom)
{
    const auto room = startIn(kRoomMeta);
    bloc.reset(); // the screen went without closing it first
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return room->connectionState() == ConnectionState::Disconnected; }));
    // The server must have lost Ann as well, not only the room object its connection.
    EXPECT_TRUE(media.hub.identities(u"daily"_s).isEmpty());
}

} // namespace
} // namespace kelvara::testing
