// A moderator runs the meeting: recording and broadcast, who may enter, the waiting room and its
// people, what participants may share and muting everybody, through the meeting holder's events
// and the page, against the local backend, the test media server and Node peers holding the
// backend's own media tokens.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/panel/participants_section.h"
#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace seed = backend::seed;
using models::MeetingRequests;
using models::RoomNewState;

std::string managerPath(const char *method)
{
    return std::string("/kelvara.v1.RoomManagerService/") + method;
}
const std::string kStartRecord = managerPath("StartRecord");
const std::string kStopRecord = managerPath("StopRecord");
const std::string kStartBroadcast = managerPath("StartBroadcast");
const std::string kStopBroadcast = managerPath("StopBroadcast");
const std::string kUpdate = managerPath("UpdateActiveRoom");
const std::string kRaiseHand = managerPath("RaiseHand");
const std::string kMuteAll = managerPath("MuteAllTracks");
const std::string kApprove = managerPath("ApproveJoinRequest");
const std::string kReject = managerPath("RejectJoinRequest");
const std::string kApproveAll = managerPath("ApproveAllJoinRequests");

// The deadline of the host calls under test; the join and the set-up keep the shipped one. A
// call must reach the server before it: under the sanitizers on a loaded machine 2 s was not
// always enough to send one.
constexpr auto kDeadline = 5s;

class MeetingManageE2e : public MeetingPageE2eFixture {
protected:
    // Bob in the meeting, made a moderator, with the meeting controls open.
    void joinAsModerator()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        ASSERT_NO_FATAL_FAILURE(openManagePanel());
    }
    void openManagePanel()
    {
        ASSERT_TRUE(until([](const RoomNewState &s) {
            return room::isModerator(room::localParticipantMetaOf(s));
        })) << "moderators get the meeting controls";
        // The free room is broadcast-enabled, where the bar has no manage button: the panel is
        // opened as that button would.
        meeting().add(event::OpenDrawer{models::OpenDrawer::meetingManage, 0});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *panel = find(u"meetingManagePanel"_s);
                return panel && panel->isVisible();
            },
            kStateWaitMs));
    }
    ui::KitControl *control(const QString &name) const { return find<ui::KitControl>(name); }
    void tap(const QString &name)
    {
        auto *button = control(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(click(button));
    }
    bool until(const std::function<bool(const RoomNewState &)> &holds, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(meeting().state()); }, timeoutMs);
    }

    v1::GetRoomResponse backendRoom()
    {
        std::lock_guard lock(state().mutex);
        return state().rooms[kRoom].settings;
    }
    // The last UpdateActiveRoom the backend received (an empty one, failing the test, if none).
    v1::UpdateActiveRoomRequest lastUpdate()
    {
        v1::UpdateActiveRoomRequest request;
        const auto call = faults().last(kUpdate);
        EXPECT_TRUE(call && request.ParseFromString(call->requestBytes));
        return request;
    }
    // The question asked before guests are removed, once it shows.
    room::ConfirmRemoveGuestsDialog *removeGuestsQuestion()
    {
        room::ConfirmRemoveGuestsDialog *question = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (auto *found : page()->findChildren<room::ConfirmRemoveGuestsDialog *>())
                    if (found->objectName() == u"confirmRemoveGuestsDialog"_s && found->isVisible())
                        question = found;
                return question != nullptr;
            },
            kStateWaitMs);
        return question;
    }
    bool onServer(const QString &identity) { return !serverParticipant(identity).isEmpty(); }
    QStringList waitingNames() const
    {
        QStringList names;
        for (const auto &entry : meeting().state().lists.waitingParticipantsListTile)
            names << entry.participantMeta.displayName;
        names.sort();
        return names;
    }
};

TEST_F(MeetingManageE2e, RecordingWaitsForTheMetadataFailsWithItsTextAndGivesUpOnASilentServer)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    // Each request is one stretch of loading.
    int requests = 0;
    bool loading = false;
    QObject counting;
    meeting().watch(&counting, [&](const RoomNewState &s) {
        requests += !loading && isLoading(s.requests.recording) ? 1 : 0;
        loading = isLoading(s.requests.recording);
    });

    // Accepted: loading until the room's metadata says it records.
    meeting().add(event::StartRecording{});
    EXPECT_TRUE(isLoading(meeting().state().requests.recording));
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.recording && isSucceeded(s.requests.recording);
    }));
    meeting().add(event::StopRecording{});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return !s.rooms.roomMeta.recording && isSucceeded(s.requests.recording);
    }));
    EXPECT_EQ(faults().count(kStartRecord), 1);
    EXPECT_EQ(faults().count(kStopRecord), 1);

    // Refused: the failure with its kind.
    faults().set(kStartRecord, backend::Fault::refusal(grpc::StatusCode::PERMISSION_DENIED));
    meeting().add(event::StartRecording{});
    ASSERT_TRUE(until([](const RoomNewState &s) { return isFailed(s.requests.recording); }));
    const Failure *refused = failureIn(meeting().state().requests.recording);
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->is<PermissionDeniedFailure>());
    faults().clear();

    // Accepted and never shown: a failure after the wait, and the next start is taken.
    {
        std::lock_guard lock(state().mutex);
        state().leaveNextRecordingUnconfirmed = true;
    }
    ManualClock clock;
    meeting().add(event::StartRecording{});
    // Answered: the wait for the room to show it has begun.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return clock.hasTimerDueAt(clock.now() + room::MeetingRoomBloc::kRecordingConfirmation);
        },
        kStateWaitMs));
    EXPECT_EQ(faults().count(kStartRecord), 3);
    clock.advance(room::MeetingRoomBloc::kRecordingConfirmation - 1ms);
    EXPECT_TRUE(isLoading(meeting().state().requests.recording));
    clock.advance(1ms);
    const Failure *silent = failureIn(meeting().state().requests.recording);
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->is<DeadlineExceededFailure>());
    meeting().add(event::StartRecording{});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.recording && isSucceeded(s.requests.recording);
    }));
    EXPECT_EQ(faults().count(kStartRecord), 4);
    EXPECT_EQ(requests, 5);
}

TEST_F(MeetingManageE2e, BroadcastStartsAndStopsAndAFailureCarriesItsKind)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    meeting().add(event::StartBroadcast{});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.broadcasting && isSucceeded(s.requests.broadcasting);
    }));
    // The room goes off air before the stop is answered, and a start while the stop still
    // loads is ignored: the next step waits for the answer.
    faults().set(kStopBroadcast, backend::Fault::delayed(500ms));
    meeting().add(event::StopBroadcast{});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return !s.rooms.roomMeta.broadcasting && isSucceeded(s.requests.broadcasting);
    }));
    faults().set(kStartBroadcast, backend::Fault::refusal(grpc::StatusCode::PERMISSION_DENIED));
    meeting().add(event::StartBroadcast{});
    ASSERT_TRUE(until([](const RoomNewState &s) { return isFailed(s.requests.broadcasting); }));
    EXPECT_TRUE(failureIn(meeting().state().requests.broadcasting)->is<PermissionDeniedFailure>());
}

TEST_F(MeetingManageE2e, AuthorisedOnlyAsksFirstWithAGuestAndRemovesItOnceConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-greta", u"Greta"_s));
    ASSERT_TRUE(
        until([](const RoomNewState &s) { return s.lists.guestParticipantsList.size() == 1; }));

    meeting().add(models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuth, true});
    room::ConfirmRemoveGuestsDialog *question = removeGuestsQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(faults().count(kUpdate), 0) << "nothing is sent before the answer";
    question->accept();
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.roomPrivacy == models::RoomPrivacy::zqAuth &&
               isSucceeded(s.requests.onlyAuthUsersRoom);
    }));
    // A call sent with the question would have reached the server before the answered one.
    EXPECT_EQ(faults().count(kUpdate), 1) << "nothing was sent before the answer";
    const auto sent = lastUpdate();
    EXPECT_EQ(sent.roomprivacy(), v1::ROOM_PRIVACY_ZQ_AUTH);
    EXPECT_FALSE(sent.has_haswaitingroom());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !onServer(u"guest-greta"_s); }, kStateWaitMs))
        << "the guest leaves the media room";

    // Back to free entry, then authorised only with no guest left: no question either way.
    meeting().add(models::RoomPrivacyChangeEvent{false, models::RoomPrivacy::free, true});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.roomPrivacy == models::RoomPrivacy::free &&
               isSucceeded(s.requests.onlyAuthUsersRoom);
    }));
    EXPECT_EQ(lastUpdate().roomprivacy(), v1::ROOM_PRIVACY_FREE);
    ASSERT_TRUE(
        until([](const RoomNewState &s) { return s.lists.guestParticipantsList.isEmpty(); }));
    meeting().add(models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuth, true});
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.roomPrivacy == models::RoomPrivacy::zqAuth;
    }));
    EXPECT_EQ(faults().count(kUpdate), 3);
}

TEST_F(MeetingManageE2e, InvitedOnlyWithAGuestIsAskedAndSentAsInvitedOnly)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-greta", u"Greta"_s));
    ASSERT_TRUE(
        until([](const RoomNewState &s) { return s.lists.guestParticipantsList.size() == 1; }));
    meeting().add(models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuthInvites, true});
    room::ConfirmRemoveGuestsDialog *question = removeGuestsQuestion();
    ASSERT_NE(question, nullptr);
    question->accept();
    ASSERT_TRUE(
        until([](const RoomNewState &s) { return isSucceeded(s.requests.onlyAuthUsersRoom); }));
    EXPECT_EQ(lastUpdate().roomprivacy(), v1::ROOM_PRIVACY_ZQ_AUTH_INVITES)
        << "the answer keeps the privacy asked for";
}

TEST_F(MeetingManageE2e, WaitingPeopleAreLetInOneByOneTurnedAwayAndLetInAll)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(tap(u"manage:waitingRoom"_s));
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return s.rooms.roomMeta.hasWaitingRoom && isSucceeded(s.requests.waitingRoom);
    }));
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-wes", u"Wes"_s));
    RtcNodePeer &vera = backendPeer("guest-vera", u"Vera"_s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingNames().size() == 2; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"participantsButton"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"acceptWaiting:guest-wes"_s) != nullptr; },
                                kStateWaitMs));
    const auto waitingTitle = [&] {
        auto *section = find<room::ParticipantsSection>(u"participantsSection:waitingRoom"_s);
        return section && section->isVisible() ? section->title() : QString();
    };
    EXPECT_EQ(waitingTitle(), u"Waiting room (2)"_s);

    ASSERT_NO_FATAL_FAILURE(click(find(u"acceptWaiting:guest-wes"_s)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return waitingNames() == QStringList{u"Vera"_s}; }, kStateWaitMs));
    // Let in: a row of the meeting now, and no longer counted as waiting.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"participantRow:guest-wes"_s) != nullptr; },
                                kStateWaitMs));
    EXPECT_EQ(waitingTitle(), u"Waiting room (1)"_s);
    EXPECT_TRUE(serverParticipant(u"guest-wes"_s)[u"metadata"_s].toString().contains(
        u"\"waiting\":false"_s));

    ASSERT_NO_FATAL_FAILURE(click(find(u"rejectWaiting:guest-vera"_s)));
    ASSERT_TRUE(vera.waitForEvent(u"dataReceived"_s, {{u"topic"_s, u"joinRequestRejected"_s}}));
    vera.call(u"quit"_s, {}, 3000); // a turned-away client leaves
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingNames().isEmpty(); }, kStateWaitMs));

    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-xia", u"Xia"_s));
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-yan", u"Yan"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingNames().size() == 2; }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *all = find(u"acceptAll"_s);
            return all && all->isVisible();
        },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"acceptAll"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingNames().isEmpty(); }, kStateWaitMs));
    EXPECT_EQ(faults().count(kApprove), 1);
    EXPECT_EQ(faults().count(kReject), 1);
    EXPECT_EQ(faults().count(kApproveAll), 1);
    std::lock_guard lock(state().mutex);
    EXPECT_TRUE(state().rooms[kRoom].joinRequests.empty());
}

TEST_F(MeetingManageE2e, DisableAllMicrophonesMutesEveryPeerAtTheServer)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-mia", u"Mia"_s, true));
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-noa", u"Noa"_s, true));
    constexpr int kMicrophoneSource = 2;
    const auto micMuted = [&](const QString &identity) -> std::optional<bool> {
        for (const auto &track : serverParticipant(identity)[u"tracks"_s].toArray())
            if (track[u"source"_s].toInt() == kMicrophoneSource)
                return track[u"muted"_s].toBool();
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return micMuted(u"guest-mia"_s) == false && micMuted(u"guest-noa"_s) == false; },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(tap(u"disableAllMicrophones"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return micMuted(u"guest-mia"_s) == true && micMuted(u"guest-noa"_s) == true; },
        kStateWaitMs));
    EXPECT_EQ(faults().count(kMuteAll), 1);
}

TEST_F(MeetingManageE2e, TheWaitingRoomSetFromASubRoomKeepsTheMeetingsTitle)
{
    ASSERT_NO_FATAL_FAILURE(join());
    const std::string titleBefore = backendRoom().title();
    ASSERT_FALSE(titleBefore.empty());
    google::protobuf::Empty empty;
    v1::CreateSubRoomsRequest create;
    create.set_roomid(kRoom);
    create.set_subroomscount(1);
    ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
    v1::AddParticipantsToSubRoomRequest add;
    add.set_roomid(kRoom);
    add.set_subroomid("room-free-sub-1");
    add.add_participantids(ownIdentity().toStdString());
    ASSERT_TRUE(moderator().AddParticipantsToSubRoom(asAlice().get(), add, &empty).ok());
    v1::StartSubRoomsRequest start;
    start.set_roomid(kRoom);
    ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *strip = find(u"subRoomInvite"_s);
            return strip && strip->isVisible();
        },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"acceptSubRoomInvite"_s)));
    ASSERT_TRUE(until([](const RoomNewState &s) { return bool(s.rooms.subRoom); }));
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    ASSERT_NO_FATAL_FAILURE(openManagePanel());

    // The panel's switch is off in a sub-room, "Disable all microphones" is not; the holder
    // still sets the meeting's own waiting room.
    auto *waitingRoom = control(u"manage:waitingRoom"_s);
    ASSERT_TRUE(waitingRoom && waitingRoom->isVisible());
    EXPECT_FALSE(waitingRoom->tappable());
    EXPECT_TRUE(control(u"disableAllMicrophones"_s)->tappable());
    ASSERT_NO_FATAL_FAILURE(click(waitingRoom));
    EXPECT_EQ(faults().count(kUpdate), 0);
    meeting().add(event::SetWaitingRoom{true});
    ASSERT_TRUE(until([](const RoomNewState &s) { return isSucceeded(s.requests.waitingRoom); }));
    // A call sent by the switch would have reached the server before the holder's own.
    EXPECT_EQ(faults().count(kUpdate), 1) << "the switch sent nothing";
    const auto sent = lastUpdate();
    EXPECT_EQ(sent.roomid(), kRoom);
    EXPECT_EQ(sent.title(), titleBefore);
    EXPECT_TRUE(sent.haswaitingroom());
    EXPECT_EQ(backendRoom().title(), titleBefore);
    EXPECT_TRUE(backendRoom().haswaitingroom());
}

// Every host call under a refusal, a late answer and none at all ends within its deadline with
// nothing left loading; a holder closed while calls are out emits nothing more.
TEST_F(MeetingManageE2e, EveryHostCallEndsWithinItsDeadlineUnderRefusalsDelaysAndHangs)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(useCallDeadline(kDeadline));
    struct Row {
        const char *name;
        std::string path;
        std::function<models::MeetingRoomEvent()> event;
        RequestStatus MeetingRequests::*status; // null: the call shows nothing
    };
    const Row rows[] = {
        {"start recording", kStartRecord, [] { return event::StartRecording{}; },
         &MeetingRequests::recording},
        {"start broadcast", kStartBroadcast, [] { return event::StartBroadcast{}; },
         &MeetingRequests::broadcasting},
        {"privacy", kUpdate,
         [] {
             return models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuth, true};
         },
         &MeetingRequests::onlyAuthUsersRoom},
        {"waiting room", kUpdate, [] { return event::SetWaitingRoom{true}; },
         &MeetingRequests::waitingRoom},
        {"share screen", kUpdate, [] { return event::SetUsersCanShareScreen{false}; },
         &MeetingRequests::screenShare},
        {"raise hand", kRaiseHand, [] { return event::ToggleRaiseHand{}; },
         &MeetingRequests::handRaise},
        {"mute all", kMuteAll, [] { return event::MuteAll{}; }, nullptr},
        {"approve", kApprove, [] { return event::AcceptJoinRequest{u"nobody"_s}; }, nullptr},
        {"reject", kReject, [] { return event::RejectJoinRequest{u"nobody"_s}; }, nullptr},
        {"approve all", kApproveAll, [] { return event::AcceptAllJoinRequests{}; }, nullptr},
    };
    struct Switch {
        const char *name;
        backend::Fault fault;
        bool cancelled; // the client gives up at its deadline
    };
    const Switch switches[] = {
        {"unavailable", backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE), false},
        {"late", backend::Fault::delayed(kDeadline + 1s), true},
        {"hang", backend::Fault::hanging(), true},
    };
    for (const Row &row : rows) {
        for (const Switch &s : switches) {
            SCOPED_TRACE(std::string(row.name) + ", " + s.name);
            faults().clear();
            faults().forgetCalls();
            faults().set(row.path, s.fault);
            meeting().add(row.event());
            const auto ended = [&] {
                if (row.status)
                    return isFailed(meeting().state().requests.*row.status);
                return s.cancelled ? faults().cancels(row.path) == 1
                                   : faults().count(row.path) == 1;
            };
            ASSERT_TRUE(QTest::qWaitFor(ended, kStateWaitMs));
            // The server tells a call given up before its answer: the late answer and the hang
            // were not waited for, however slow the machine.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return faults().cancels(row.path) == (s.cancelled ? 1 : 0); }, kStateWaitMs))
                << "given up at the deadline: " << s.cancelled;
            EXPECT_EQ(faults().count(row.path), 1);
            if (row.status) {
                EXPECT_FALSE(isLoading(meeting().state().requests.*row.status));
            }
        }
    }

    // Closed while the calls are out: no state after the close.
    faults().clear();
    for (const Row &row : rows)
        faults().set(row.path, backend::Fault::delayed(500ms));
    for (const Row &row : rows)
        meeting().add(row.event());
    int states = 0;
    QObject counting;
    meeting().watch(&counting, [&](const RoomNewState &) { ++states; });
    meeting().close();
    const int atClose = states;
    // Every call out has been answered or given up, and what their ends posted has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openCalls() == 0; }, kStateWaitMs))
        << openCalls() << " calls still out";
    ManualClock::settle();
    EXPECT_EQ(states, atClose);
}

} // namespace
} // namespace kelvara::testing
