// The room repository against the local backend: main roads, refusals, and the
// event-log record each operation writes.
#include "protocol_fixture.h"

#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/room/room_repository.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::LogEventType;
using protocol::LogType;
namespace seed = backend::seed;

// Builds a gRPC room repository over the fixture's calls, with an in-memory log of its own. The
// tests run one operation, then take its log record with onlyRecord() or noRecord(). Both empty
// the log, so a record left unread would be counted against the next operation.
class RoomRepositoryTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        // The base goes first because calls(), used on the next line, belongs to it.
        ProtocolFixture::SetUp();
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
    }

    protocol::RoomRepository &repository() { return *m_repository; }

    // The one record the last operation wrote.
    protocol::InMemoryEventLogSink::Entry onlyRecord()
    {
        EXPECT_EQ(m_log.entries().size(), 1);
        // The size check above does not stop the test, so an empty log yields a blank entry here
        // instead of a call to last() on an empty list.
        auto entry = m_log.entries().isEmpty() ? protocol::InMemoryEventLogSink::Entry{}
                                               : m_log.entries().last();
        m_log.clear();
        return entry;
    }
    // Clears the log whatever it finds, so tests also call it as a plain statement to drop a
    // record they do not care about.
    bool noRecord()
    {
        const bool none = m_log.entries().isEmpty();
        m_log.clear();
        return none;
    }

    // Hands out a reference into the backend's own state: a write through it changes what later
    // requests meet. The tests lock state().mutex before calling it.
    backend::BackendRoom &room(const char *id) { return state().rooms[id]; }

    // Rebuilds the request from the bytes the backend recorded for this path, so the checks see
    // what travelled and not what the caller passed in. An update must have been sent first, since
    // the result of last() is dereferenced directly.
    protocol::wire::UpdateActiveRoomRequest lastUpdate()
    {
        protocol::wire::UpdateActiveRoomRequest request;
        request.ParseFromString(
            faults().last(protocol::rpc::RoomManagerService::UpdateActiveRoom::path)->requestBytes);
        return request;
    }

private:
    protocol::InMemoryEventLogSink m_log;
    // Declared after the log it was given, so it is destroyed before it.
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

TEST_F(RoomRepositoryTest, JoinAndLookUpARoom)
{
    // Without an invitation the record spells the missing id as "null", as the description below
    // shows.
    auto joined = run(repository().joinRoom({QString::fromLatin1(seed::freeRoom), std::nullopt}));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->roomType, models::RoomType::allOnScreen);
    EXPECT_TRUE(
        joined->permissions.contains(models::ParticipantPermissions::moderateRoom)); // the owner
    auto record = onlyRecord();
    EXPECT_EQ(record.eventType, LogEventType::joinRoom);
    EXPECT_EQ(record.type, LogType::info);
    EXPECT_EQ(record.description, u"Joined room successfully: roomId: room-free, inviteId: null"_s);

    auto info = run(repository().getRoom({QString::fromLatin1(seed::freeRoom)}));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->title, u"Daily"_s);
    EXPECT_EQ(info->roomPrivacy, models::RoomPrivacy::free);
    EXPECT_TRUE(info->requiredAnalyticsAgreement);
    EXPECT_TRUE(info->broadcastEnabled);
    // Built without a time zone, so the planned time is expected as 09:30 local time.
    EXPECT_EQ(info->plannedAt, QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    // Unlike joining, looking a room up leaves no trace in the log, whether it succeeds here or
    // fails further down.
    EXPECT_TRUE(noRecord());

    auto temporary = run(repository().getRoom({QString::fromLatin1(seed::temporaryRoom)}));
    ASSERT_TRUE(temporary.has_value());
    EXPECT_FALSE(temporary->plannedAt.has_value()); // no planned date
    auto missing = run(repository().getRoom({u"nowhere"_s}));
    ASSERT_FALSE(missing.has_value());
    // A lookup does not get the specific RoomNotFoundFailure that joinRoom gives for the same id.
    EXPECT_TRUE(missing.error().is<UnexpectedFailure>());
    EXPECT_TRUE(noRecord());
}

// Each row pairs a way of being refused with the exact failure the caller gets and the sentence
// written to the log. Here joinRoom keeps the reason in its result, where many other operations
// return one failure of their own.
TEST_F(RoomRepositoryTest, JoinRefusalsAreToldApart)
{
    struct Row {
        const char *room;
        std::optional<QString> invite;
        bool asGuest;
        Failure expected;
        QString record;
    };
    // The last row shows an order of checks: a guest with the unknown code invite-zzz hears that
    // signing in is required, while Bob, signed in, hears in the next test that the same code was
    // not found.
    const Row rows[] = {
        {"nowhere", std::nullopt, false, RoomNotFoundFailure{}, u"Room not found."_s},
        {seed::bannedRoom, std::nullopt, true, UserBannedFailure{},
         u"User is banned from joining the room."_s},
        {seed::authRoom, std::nullopt, true, AuthorizedUsersOnlyFailure{},
         u"User authentication is required to join the room."_s},
        {seed::inviteRoom, u"invite-zzz"_s, true, AuthorizedUsersOnlyFailure{},
         u"User authentication is required to join the room."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.room);
        // The session outlasts a row, so each one sets its own and does not depend on the row
        // before it.
        if (row.asGuest)
            signInAsGuest();
        else
            signInAsAlice();
        auto result = run(repository().joinRoom({QString::fromLatin1(row.room), row.invite}));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), row.expected);
        auto record = onlyRecord();
        EXPECT_EQ(record.type, LogType::error);
        EXPECT_EQ(record.description, row.record);
    }
}

// The steps build on one another and cannot be reordered: Bob first tries an unknown code, then
// accepts invite-one, which is what makes both his second code and Alice's later attempt fail.
TEST_F(RoomRepositoryTest, SingleUseInvitations)
{
    // Bob, not the owner, joins the invitation room.
    clients().authInterceptor().setAuthHeaders(QString::fromLatin1(seed::bobToken),
                                               QString::fromLatin1(seed::bobValidationKey));
    const QString roomId = QString::fromLatin1(seed::inviteRoom);
    auto unknown = run(repository().joinRoom({roomId, u"invite-zzz"_s}));
    EXPECT_EQ(unknown.error(), Failure(InviteNotFoundFailure{}));
    EXPECT_EQ(onlyRecord().description, u"User invite not found."_s);

    EXPECT_TRUE(run(repository().joinRoom({roomId, QString::fromLatin1(seed::inviteOne)})));
    EXPECT_EQ(onlyRecord().description,
              u"Joined room successfully: roomId: room-invites, inviteId: invite-one"_s);
    // invite-two is a valid code; it is refused because Bob already came in with invite-one, hence
    // a different failure from that for an unknown code.
    auto another = run(repository().joinRoom({roomId, QString::fromLatin1(seed::inviteTwo)}));
    EXPECT_EQ(another.error(), Failure(AnotherInviteAcceptedFailure{}));
    EXPECT_EQ(onlyRecord().description, u"User tried to join with another invite."_s);

    signInAsAlice(); // no longer the owner: Bob's invitation is not hers to use
    {
        // The owner is changed straight in the backend's state. The block ends before the next
        // request, so the lock is not held while the backend serves it.
        std::lock_guard lock(state().mutex);
        room(seed::inviteRoom).settings.set_ownerid("someone-else");
    }
    auto used = run(repository().joinRoom({roomId, QString::fromLatin1(seed::inviteOne)}));
    EXPECT_EQ(used.error(), Failure(InviteAlreadyUsedFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Invite link has already been used by another user."_s);
}

// Two server errors reach the caller as the same JoinRoomFailure, and the log tells them apart:
// INTERNAL is recorded as "Failed to join room" with the failure's name, ABORTED as "Exception
// occurred".
TEST_F(RoomRepositoryTest, OtherJoinFailuresAndErrorsBecomeJoinRoomFailure)
{
    backend::Fault fault;
    fault.code = grpc::StatusCode::INTERNAL;
    faults().set(protocol::rpc::RoomService::JoinRoom::path, fault);
    auto internal = run(repository().joinRoom({QString::fromLatin1(seed::freeRoom), std::nullopt}));
    EXPECT_EQ(internal.error(), Failure(JoinRoomFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to join room: InternalFailure()"_s);

    // The same fault object is changed and set again on the same path, which puts ABORTED in place
    // for the second join.
    fault.code = grpc::StatusCode::ABORTED;
    fault.message = "busy";
    faults().set(protocol::rpc::RoomService::JoinRoom::path, fault);
    auto aborted = run(repository().joinRoom({QString::fromLatin1(seed::freeRoom), std::nullopt}));
    EXPECT_EQ(aborted.error(), Failure(JoinRoomFailure{}));
    EXPECT_TRUE(onlyRecord().description.startsWith(u"Exception occurred: "_s));
}

TEST_F(RoomRepositoryTest, MediaTokenForTheDesktopClient)
{
    auto token =
        run(repository().getRoomToken({QString::fromLatin1(seed::freeRoom), u"Alice"_s, true}));
    ASSERT_TRUE(token.has_value());
    // The token text names the room, the user and analytics, so one comparison shows that all
    // three took part in the request.
    EXPECT_EQ(*token, u"media-room-free-user-alice-analytics"_s);
    EXPECT_EQ(onlyRecord().description,
              u"Room token retrieved successfully for roomId: room-free"_s);
    protocol::wire::GetRoomTokenRequest sent;
    sent.ParseFromString(
        faults().last(protocol::rpc::RoomManagerService::GetRoomToken::path)->requestBytes);
    // The caller passes no device type; the repository adds the desktop one itself, which shows
    // only in the bytes sent.
    EXPECT_EQ(sent.devicetype(), protocol::wire::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    EXPECT_EQ(sent.displayname(), "Alice");

    signInAsGuest();
    // A ban is not told apart here as it is on joining: the caller gets RoomTokenFailure, and
    // UserBannedFailure survives in the log record alone.
    auto banned = run(repository().getRoomToken({QString::fromLatin1(seed::bannedRoom), {}, {}}));
    EXPECT_EQ(banned.error(), Failure(RoomTokenFailure{}));
    auto record = onlyRecord();
    EXPECT_EQ(record.description, u"Failed to get room token: UserBannedFailure()"_s);
}

// Alice, who owns the room, does everything first; Bob then tries similar operations and is
// refused. Nothing signs Alice back in, so steps that need the owner belong before the switch.
TEST_F(RoomRepositoryTest, ModerationRoadsAndRefusals)
{
    const QString roomId = QString::fromLatin1(seed::freeRoom);
    const QString bob = QString::fromLatin1(seed::bobId);
    ASSERT_TRUE(run(repository().givePermissions({roomId,
                                                  bob,
                                                  {models::ParticipantPermissions::shareAudio,
                                                   models::ParticipantPermissions::shareVideo}})));
    EXPECT_EQ(onlyRecord().description,
              u"Permissions given successfully: roomId: room-free, participantId: user-bob"_s);
    {
        std::lock_guard lock(state().mutex);
        // The backend keeps permissions as the numbers of the wire enum: 2 is sharing audio and 3
        // sharing video, the two given above.
        EXPECT_EQ(room(seed::freeRoom).permissions[seed::bobId], (std::set<int>{2, 3}));
    }
    ASSERT_TRUE(run(repository().setParticipantBan({roomId, bob, true})));
    EXPECT_EQ(
        onlyRecord().description,
        u"Participant ban status updated: roomId: room-free, participantId: user-bob, ban: true"_s);
    {
        // Bob joined under another name; his account has a picture.
        std::lock_guard lock(state().mutex);
        room(seed::freeRoom).displayNames[seed::bobId] = "Bob B.";
        state().users[seed::bobId].info.set_avatarurl("https://127.0.0.1:8443/bob.png");
    }
    // An entry of the ban list draws on two places: the name comes from the room and the picture
    // from the account.
    auto bans = run(repository().getBanList({roomId}));
    ASSERT_TRUE(bans.has_value());
    // value() gives a default entry for an absent key, so a missing ban shows up as a failed
    // comparison.
    EXPECT_EQ(bans->value(bob).displayName, u"Bob B."_s) << "named as the room knew him";
    EXPECT_EQ(bans->value(bob).avatarUrl, u"https://127.0.0.1:8443/bob.png"_s);
    EXPECT_EQ(onlyRecord().description, u"Ban list retrieved for roomId: room-free"_s);
    // A room without bans answers with an empty list, which is a success and not a failure.
    auto noBans = run(repository().getBanList({QString::fromLatin1(seed::authRoom)}));
    ASSERT_TRUE(noBans.has_value());
    EXPECT_TRUE(noBans->isEmpty());
    noRecord();

    // Closing does not remove the room from the backend: Bob's calls below are refused for lack of
    // permission, not because the room cannot be found.
    ASSERT_TRUE(run(repository().closeRoom({roomId})));
    EXPECT_EQ(onlyRecord().description, u"Room closed successfully: roomId: room-free"_s);

    // Bob moderates nothing: each operation gives its own failure kind.
    clients().authInterceptor().setAuthHeaders(QString::fromLatin1(seed::bobToken),
                                               QString::fromLatin1(seed::bobValidationKey));
    const QString alice = QString::fromLatin1(seed::aliceId);
    // The server gives PermissionDenied, the log keeps that reason, and the caller gets the
    // failure named after the operation. The checks that follow repeat this for muting,
    // permissions and closing.
    EXPECT_EQ(run(repository().kickParticipant({roomId, alice})).error(),
              Failure(KickParticipantFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to kick participant: PermissionDeniedFailure()"_s);
    EXPECT_EQ(run(repository().muteParticipantTrack({roomId, alice, u"TR_1"_s})).error(),
              Failure(MuteParticipantTrackFailure{}));
    EXPECT_EQ(onlyRecord().type, LogType::error);
    EXPECT_EQ(run(repository().removePermissions({roomId, alice, {}})).error(),
              Failure(RemovePermissionsFailure{}));
    EXPECT_EQ(onlyRecord().eventType, LogEventType::removePermissions);
    EXPECT_EQ(run(repository().closeRoom({roomId})).error(), Failure(EndMeetingFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to close room: PermissionDeniedFailure()"_s);
}

// Covers broadcasting and recording in an order that matters: a start has to precede its stop, and
// the second startBroadcast is refused because the first one is still running.
TEST_F(RoomRepositoryTest, ActiveRoomControls)
{
    const QString roomId = QString::fromLatin1(seed::freeRoom);
    ASSERT_TRUE(run(repository().startBroadcast({roomId})));
    EXPECT_EQ(onlyRecord().description,
              u"Broadcasting started successfully for roomId: room-free"_s);
    auto twice = run(repository().startBroadcast({roomId}));
    // Broadcasting passes the server's failure through unchanged, where closeRoom, for example,
    // would replace it with its own kind.
    EXPECT_EQ(twice.error(), Failure(FailedPreconditionFailure{})); // the failure itself
    EXPECT_EQ(onlyRecord().description,
              u"Failed to start broadcasting: FailedPreconditionFailure()"_s);
    ASSERT_TRUE(run(repository().stopBroadcast({roomId})));
    EXPECT_EQ(onlyRecord().eventType, LogEventType::stopBroadcasting);

    ASSERT_TRUE(run(repository().startRecording({roomId})));
    EXPECT_EQ(onlyRecord().description, u"Recording started successfully for roomId: room-free"_s);
    ASSERT_TRUE(run(repository().stopRecording({roomId})));
    EXPECT_EQ(onlyRecord().description, u"Recording stopped successfully for roomId: room-free"_s);

    // Bob moderates nothing: he records a meeting for all, not a webinar.
    clients().authInterceptor().setAuthHeaders(QString::fromLatin1(seed::bobToken),
                                               QString::fromLatin1(seed::bobValidationKey));
    ASSERT_TRUE(run(repository().startRecording({roomId})));
    // The returned record is ignored, but the call still checks that exactly one was written and
    // clears the log for the next step.
    onlyRecord();
    ASSERT_TRUE(run(repository().stopRecording({roomId})));
    onlyRecord();
    {
        std::lock_guard lock(state().mutex);
        // Turns the same room into a webinar, so that the room type is the only difference from
        // the recording Bob was just allowed to start.
        room(seed::freeRoom).settings.set_roomtype(v1::ROOM_TYPE_WEBINAR);
    }
    EXPECT_FALSE(run(repository().startRecording({roomId}))) << "a webinar's moderators record it";
    onlyRecord();
    {
        std::lock_guard lock(state().mutex);
        // The room type and Alice's session are both restored, which leaves the fault set below as
        // the cause of the last failure.
        room(seed::freeRoom).settings.set_roomtype(v1::ROOM_TYPE_ALL_ON_SCREEN);
    }
    clients().authInterceptor().setAuthHeaders(QString::fromLatin1(seed::aliceToken),
                                               QString::fromLatin1(seed::aliceValidationKey));

    backend::Fault aborted;
    aborted.code = grpc::StatusCode::ABORTED;
    aborted.message = "busy";
    faults().set(protocol::rpc::RoomManagerService::StopRecord::path, aborted);
    auto unexpected = run(repository().stopRecording({roomId}));
    // ABORTED takes the exception road: the caller gets UnexpectedFailure, and the record has a
    // prefix of its own instead of "Failed to stop".
    EXPECT_TRUE(unexpected.error().is<UnexpectedFailure>());
    EXPECT_TRUE(
        onlyRecord().description.startsWith(u"Exception occurred while stopping recording: "_s));
}

TEST_F(RoomRepositoryTest, UpdateActiveRoomSendsOnlyWhatIsPresentAndFalseTravels)
{
    const QString roomId = QString::fromLatin1(seed::freeRoom);
    // The values go by position: the sixth switches video sharing and is false, the rest are
    // absent. An absent value must stay out of the request, while false must be sent, or a setting
    // could never be switched off.
    models::UpdateActiveRoomParams video{roomId, {}, {}, {}, {}, false, {}, {}};
    ASSERT_TRUE(run(repository().updateActiveRoom(video)));
    EXPECT_EQ(onlyRecord().description, u"Room updated successfully"_s);
    const auto sent = lastUpdate();
    EXPECT_TRUE(sent.has_userscansharevideo());
    // Presence is what counts here: reading the field's value would give false both for "not sent"
    // and for "sent as false".
    EXPECT_FALSE(sent.has_userscanshareaudio());
    EXPECT_FALSE(sent.has_haswaitingroom());
    EXPECT_TRUE(sent.title().empty());
    {
        // The same rule seen from the server: the setting that was sent changed, and its neighbour
        // kept its value.
        std::lock_guard lock(state().mutex);
        EXPECT_FALSE(room(seed::freeRoom).settings.userscansharevideo()); // switched off
        EXPECT_TRUE(room(seed::freeRoom).settings.userscanshareaudio());  // untouched
    }
    // A title in second place and true in fourth, the waiting room.
    models::UpdateActiveRoomParams waiting{roomId, u"Daily"_s, {}, true, {}, {}, {}, {}};
    ASSERT_TRUE(run(repository().updateActiveRoom(waiting)));
    noRecord();
    {
        std::lock_guard lock(state().mutex);
        EXPECT_TRUE(room(seed::freeRoom).settings.haswaitingroom());
    }
    signInAsGuest();
    // The parameters are those that just worked for Alice, so the refusal comes from the guest
    // session alone.
    EXPECT_EQ(run(repository().updateActiveRoom(waiting)).error(), Failure(UpdateRoomFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to update room: PermissionDeniedFailure()"_s);
}

TEST_F(RoomRepositoryTest, JoinRequestsRaisedHandAndMuteAll)
{
    const QString roomId = QString::fromLatin1(seed::waitingRoom);
    EXPECT_TRUE(run(repository().approveJoinRequest({roomId, QString::fromLatin1(seed::bobId)})));
    // Bob's request was settled by the approval above, so there is nothing left to reject and the
    // call fails.
    auto again = run(repository().rejectJoinRequest({roomId, QString::fromLatin1(seed::bobId)}));
    EXPECT_TRUE(again.error().is<UnexpectedFailure>()); // whatever the server said
    EXPECT_TRUE(run(repository().approveAllJoinRequests({roomId})));
    // One check for the three calls above: handling join requests writes no record, not even for
    // the one that failed.
    EXPECT_TRUE(noRecord());

    ASSERT_TRUE(run(repository().raiseHand({roomId, false})));
    EXPECT_EQ(onlyRecord().description,
              u"Participant raise hand status updated: roomId: room-waiting, rise: false"_s);
    protocol::wire::RaiseHandRequest hand;
    hand.ParseFromString(
        faults().last(protocol::rpc::RoomManagerService::RaiseHand::path)->requestBytes);
    EXPECT_FALSE(hand.raise());

    // The method takes no track source; the repository fills in the microphone, checked below both
    // in the record and in the bytes sent.
    ASSERT_TRUE(run(repository().muteAllMicrophones({roomId})));
    EXPECT_EQ(
        onlyRecord().description,
        u"All tracks muted successfully: roomId: room-waiting, trackSource: TRACK_SOURCE_MICROPHONE"_s);
    protocol::wire::MuteAllTracksRequest mute;
    mute.ParseFromString(
        faults().last(protocol::rpc::RoomManagerService::MuteAllTracks::path)->requestBytes);
    EXPECT_EQ(mute.tracksource(), protocol::wire::TRACK_SOURCE_MICROPHONE);
    signInAsGuest();
    EXPECT_EQ(run(repository().muteAllMicrophones({roomId})).error(),
              Failure(MuteAllTracksFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to mute all tracks: PermissionDeniedFailure()"_s);
}

// Follows sub-rooms through their life: starting fails before any exist, moving fails before they
// are started, and afterwards both work. Failures write a record and successes do not, so a single
// noRecord() can cover a whole run of calls.
TEST_F(RoomRepositoryTest, BreakoutRoomsFromCreationToMoves)
{
    const QString roomId = QString::fromLatin1(seed::freeRoom);
    const QString sub1 = u"room-free-sub-1"_s;
    EXPECT_EQ(run(repository().startSubRooms({roomId})).error(), Failure(StartSubRoomsFailure{}));
    EXPECT_EQ(onlyRecord().description,
              u"Failed to start session rooms: FailedPreconditionFailure()"_s);
    // A count of zero is refused, and the refusal leaves no sub-rooms behind that could disturb
    // the steps below.
    EXPECT_EQ(run(repository().createSubRooms({roomId, 0})).error(),
              Failure(CreateSubRoomsFailure{}));
    EXPECT_EQ(onlyRecord().eventType, LogEventType::createSubRooms);

    // The ids are the room's id, "-sub-" and a number from 1, so two rooms give room-free-sub-1
    // and room-free-sub-2. Later steps use the first, and the second is there to be deleted.
    ASSERT_TRUE(run(repository().createSubRooms({roomId, 2})));
    ASSERT_TRUE(run(repository().updateSubRoom({roomId, sub1, u"Design"_s})));
    ASSERT_TRUE(run(repository().addParticipantsToSubRoom({roomId, sub1, {u"user-bob"_s}})));
    ASSERT_TRUE(run(repository().removeParticipantsFromSubRoom({roomId, sub1, {u"user-bob"_s}})));
    ASSERT_TRUE(run(repository().autoDistributeToSubRooms({roomId})));
    ASSERT_TRUE(run(repository().cancelSubRoomsDistribution({roomId})));
    ASSERT_TRUE(run(repository().deleteSubRoom({roomId, u"room-free-sub-2"_s})));
    EXPECT_TRUE(noRecord()); // successes write nothing
    protocol::wire::UpdateSubRoomRequest rename;
    rename.ParseFromString(
        faults().last(protocol::rpc::RoomManagerService::UpdateSubRoom::path)->requestBytes);
    EXPECT_EQ(rename.title(), "Design");
    // A rename must not raise the call for a moderator as a side effect.
    EXPECT_FALSE(rename.ismoderatorcalled());

    // The sub-room exists but has not been started, so the refusal is a failed precondition and
    // not a missing room.
    EXPECT_EQ(run(repository().moveToSubRoom({roomId, sub1})).error(),
              Failure(MoveToSubRoomFailure{}));
    EXPECT_EQ(onlyRecord().description,
              u"Failed to move to sub-room: FailedPreconditionFailure()"_s);
    ASSERT_TRUE(run(repository().startSubRooms({roomId})));
    auto moved = run(repository().moveToSubRoom({roomId, sub1}));
    ASSERT_TRUE(moved.has_value());
    // The token is for the sub-room's id and not for the parent room, so the client really joins
    // another media room.
    EXPECT_EQ(moved->token, u"media-room-free-sub-1-user-alice"_s);
    auto accepted = run(repository().acceptSubRoomInvite({roomId}));
    ASSERT_TRUE(accepted.has_value());
    // Accepting an invitation names just the parent room, yet leads to the same sub-room and token
    // as the explicit move.
    EXPECT_EQ(accepted->token, moved->token);
    ASSERT_TRUE(run(repository().callModerator({roomId, sub1, true})));
    // Without a sub-room id the call goes out with an empty one, read back below from the last of
    // the two requests.
    ASSERT_TRUE(run(repository().callModerator({roomId, {}, true})));
    protocol::wire::CallModeratorRequest call;
    const auto bytes =
        faults().last(protocol::rpc::RoomManagerService::CallModerator::path)->requestBytes;
    call.ParseFromString(bytes);
    EXPECT_TRUE(call.subroomid().empty());
    ASSERT_TRUE(run(repository().moveToCommonRoom({roomId})));
    ASSERT_TRUE(run(repository().rejectSubRoomInvite({roomId})));
    ASSERT_TRUE(run(repository().closeSubRooms({roomId})));
    // Covers everything since the sub-rooms were started: none of these successes may have written
    // a record.
    EXPECT_TRUE(noRecord());

    EXPECT_EQ(run(repository().deleteSubRoom({roomId, u"gone"_s})).error(),
              Failure(DeleteSubRoomFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to delete sub-room: NotFoundFailure()"_s);
    // This time the parent room is unknown; the reason is NotFound as above, but the failure is
    // that of the operation called.
    EXPECT_EQ(run(repository().callModerator({u"nowhere"_s, sub1, true})).error(),
              Failure(CallModeratorFailure{}));
    EXPECT_EQ(onlyRecord().description, u"Failed to call moderator: NotFoundFailure()"_s);
}

TEST_F(RoomRepositoryTest, InvitationCodesAreIssuedAndWithdrawn)
{
    // This local name hides the fixture's room() helper, which is why the backend's room is
    // reached through state().rooms below.
    const QString room = QString::fromLatin1(backend::seed::inviteRoom);
    const QDateTime expiry(QDate(2025, 12, 31), QTime(23, 59));
    auto codes = run(repository().createInvites({room, 3, expiry}));
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(codes->size(), 3);
    protocol::wire::CreateInvitesRequest sent;
    sent.ParseFromString(
        faults().last(protocol::rpc::RoomService::CreateInvites::path)->requestBytes);
    EXPECT_EQ(sent.invitescount(), 3u);
    // Expiry is given in local time and travels as seconds since the epoch, so the comparison
    // holds in whatever zone the test runs.
    EXPECT_EQ(sent.expireat().seconds(), expiry.toSecsSinceEpoch());
    // The check stops at "expireAt: " and leaves the way the date is written open.
    EXPECT_TRUE(onlyRecord().description.startsWith(u"Invites created successfully: roomId: "_s +
                                                    room + u", invitesCount: 3, expireAt: "_s));

    auto removed = run(repository().deleteInvites({room, false, {codes->first()}}));
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(onlyRecord().description, u"Invites deleted successfully: roomId: "_s + room +
                                            u", deleteAll: false, invitesIds: "_s + codes->first());
    {
        std::lock_guard lock(state().mutex);
        // A reference into the backend's state, used only while the lock of this block is held.
        const auto &left = state().rooms[backend::seed::inviteRoom].invites;
        EXPECT_FALSE(left.contains(codes->first().toStdString()));
        // Of three codes only the first was listed with deleteAll off, so the last one must still
        // be there.
        EXPECT_TRUE(left.contains(codes->last().toStdString()));
    }

    // Refused (over the server's limit): the operation's own failure, the reason logged.
    auto refused = run(repository().createInvites({room, 150, expiry}));
    EXPECT_EQ(refused.error(), Failure(CreateUniqueLinksFailure{}));
    EXPECT_TRUE(onlyRecord().description.startsWith(u"Failed to create invites: "_s));
    // With deleteAll set no codes are listed; the unknown room alone makes the call fail.
    auto notFound = run(repository().deleteInvites({u"nowhere"_s, true, {}}));
    EXPECT_EQ(notFound.error(), Failure(DeleteUniqueLinksFailure{}));
    EXPECT_TRUE(onlyRecord().description.startsWith(u"Failed to delete invites: "_s));
}

} // namespace
} // namespace kelvara::testing
