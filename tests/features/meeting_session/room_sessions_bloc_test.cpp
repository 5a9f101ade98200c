// The breakout-room holder against the local backend: what each operation sends, the guards
// that keep it from sending, and how every call ends when the backend fails or keeps silent.
#include "features/meeting_session/room_sessions_fixture.h"

#include "features/meeting_session/domain/session_room_admin.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace ev = models::room_sessions_event;
namespace rpc = protocol::rpc::RoomManagerService;
using models::RoomSessionsEvent;
using models::RoomSessionsState;
using models::SessionRoomsCountEnum;

// The seed ids are plain Latin-1 strings, while the holder's state and events use QString, so both
// are converted once here for direct comparison.
const QString kBob = QString::fromLatin1(backend::seed::bobId);
const QString kGina = QString::fromLatin1(backend::seed::guestId);

// Order and repeats are kept, so comparing the result with a one-name list also proves that nobody
// else is in the room. Checks that ask only for membership use contains() on it.
QStringList namesIn(const QList<models::ParticipantWithMeta> &people)
{
    QStringList names;
    for (const auto &p : people)
        names << p.participantMeta.displayName;
    return names;
}

using RoomSessionsBlocTest = RoomSessionsFixture;

TEST_F(RoomSessionsBlocTest, CreatesTheChosenNumberOfRoomsAndTheMetadataBringsThem)
{
    // The enum counts from zero while the smallest choice is two rooms, hence n - 2: value 0 asks
    // for 2 rooms and value 8 for 10. The wait after the loop is for exactly 10 rooms, the last
    // pass's number, although the loop asks for 54 in all (2 + 3 + ... + 10).
    for (int n = 2; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(makeSubRooms(0));
        faults().forgetCalls();
        // A new holder per pass starts without the success of the pass before, which would
        // otherwise satisfy the wait below at once.
        auto fresh = makeBloc();
        fresh->add(ev::ChangeRoomsCount{SessionRoomsCountEnum(n - 2)});
        fresh->add(ev::CreateSubRooms{});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return isSucceeded(fresh->state().createSubRoomsStatus); }, kStateWaitMs));
        EXPECT_EQ(faults().count(rpc::CreateSubRooms::path), 1);
        const auto sent = lastRequest<rpc::CreateSubRooms>();
        EXPECT_EQ(sent.roomid(), kRoom.toStdString());
        EXPECT_EQ(sent.subroomscount(), uint32_t(n));
    }
    // The fixture's own holder sent none of these requests, so the rooms it shows can only have
    // come from the metadata.
    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return s.sessionRooms.size() == 10; }));
    EXPECT_TRUE(bloc->state().sessionRooms.front().name.isEmpty()) << "untitled until renamed";
    EXPECT_EQ(bloc->state().participantsWithoutSubRooms, bloc->state().allParticipantsListTile)
        << "nobody is in a room yet";
}

// A save sends the difference between the room's people and the selection. The room holds Bob and
// the selection starts as {Bob}; one tap takes Bob out and another puts Gina in, leaving {Gina}.
// Gina is therefore the one to add and Bob the one to remove.
TEST_F(RoomSessionsBlocTest, FillingARoomSendsOneAddAndOneRemoveThenTheMetadataRegroups)
{
    ASSERT_NO_FATAL_FAILURE(makeSubRooms(2));
    placeInside(backend::seed::bobId, 0);
    ASSERT_NO_FATAL_FAILURE(feed());
    // Bob has to be listed in the room before it is copied into `first`, because the selection
    // starts from the people in the room that the event carries.
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        return !s.sessionRooms.isEmpty() && s.sessionRooms[0].participants.size() == 1;
    }));
    const auto first = bloc->state().sessionRooms[0];
    bloc->add(ev::SelectRoomToAddParticipants{first});
    EXPECT_EQ(bloc->state().selectedParticipantIdsForSubRoom, QStringList{kBob});
    bloc->add(ev::SelectParticipant{kBob});  // out
    bloc->add(ev::SelectParticipant{kGina}); // in
    faults().forgetCalls();
    bloc->add(ev::SaveParticipantsInRoom{true});
    // No event loop runs between add() and this line, so loading must be set in the first,
    // synchronous part of the handler. A later check could find the call already over.
    EXPECT_TRUE(isLoading(bloc->state().addSubRoomStatus));
    ASSERT_TRUE(
        waitFor([](const RoomSessionsState &s) { return isSucceeded(s.addSubRoomStatus); }));
    // A successful save also ends the editing: both the selection and the room being filled are
    // cleared.
    EXPECT_FALSE(bloc->state().selectedParticipantIdsForSubRoom.has_value());
    EXPECT_FALSE(bloc->state().subRoomToAddParticipants.has_value());

    ASSERT_EQ(faults().count(rpc::AddParticipantsToSubRoom::path), 1);
    ASSERT_EQ(faults().count(rpc::RemoveParticipantsFromSubRoom::path), 1);
    const auto added = lastRequest<rpc::AddParticipantsToSubRoom>();
    const auto removed = lastRequest<rpc::RemoveParticipantsFromSubRoom>();
    EXPECT_EQ(idsOf(added.participantids()), QStringList{kGina});
    EXPECT_EQ(idsOf(removed.participantids()), QStringList{kBob});
    // Both requests must name the same parent room and the same breakout room; a mix-up would move
    // people in the wrong place.
    for (const auto &[room, subRoom] : {std::pair{added.roomid(), added.subroomid()},
                                        std::pair{removed.roomid(), removed.subroomid()}}) {
        EXPECT_EQ(room, kRoom.toStdString());
        EXPECT_EQ(subRoom, first.id.toStdString());
    }

    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        return namesIn(s.sessionRooms[0].participants) == QStringList{u"Gina"_s};
    }));
    EXPECT_TRUE(namesIn(bloc->state().participantsWithoutSubRooms).contains(u"Bob"_s));

    // Saving what is there already asks nothing.
    faults().forgetCalls();
    // The room is read from the state again because `first` is an old copy that still lists Bob.
    bloc->add(ev::SelectRoomToAddParticipants{bloc->state().sessionRooms[0]});
    bloc->add(ev::SaveParticipantsInRoom{true});
    // addSubRoomStatus may still show the success of the first save, so the wait is for the edited
    // room to be cleared instead.
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return !s.subRoomToAddParticipants; }));
    EXPECT_TRUE(isSucceeded(bloc->state().addSubRoomStatus));
    EXPECT_EQ(faults().count(rpc::AddParticipantsToSubRoom::path), 0);
    EXPECT_EQ(faults().count(rpc::RemoveParticipantsFromSubRoom::path), 0);
}

// Both limits are tried from each side: 0 and 1 rooms are too few to start and 2 are enough; with
// 9 rooms one more may be added, with 10 none.
TEST_F(RoomSessionsBlocTest, StartingNeedsTwoRoomsAndAddingStopsAtTen)
{
    for (int rooms : {0, 1}) {
        ASSERT_NO_FATAL_FAILURE(makeSubRooms(rooms));
        auto fresh = makeBloc();
        // feed() and waitFor() work on `bloc`, so the new holder takes its place and the former
        // one goes at the end of the pass. The failure seen with 0 rooms thus cannot pass for the
        // one expected with 1 room.
        std::swap(fresh, bloc);
        ASSERT_NO_FATAL_FAILURE(feed());
        bloc->add(ev::StartSession{});
        ASSERT_TRUE(
            waitFor([](const RoomSessionsState &s) { return isFailed(s.startSubRoomsStatus); }));
        // The type of the failure matters: it shows that the holder's own guard refused, and not
        // that a call was sent and failed.
        const Failure *told = failureIn(bloc->state().startSubRoomsStatus);
        ASSERT_NE(told, nullptr);
        EXPECT_TRUE(told->is<NotEnoughSubRoomsFailure>()) << rooms;
    }
    // A count of zero proves something only once a request already on its way would have arrived,
    // so the backend is given time to catch up first.
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(faults().count(rpc::StartSubRooms::path), 0);

    ASSERT_NO_FATAL_FAILURE(makeSubRooms(2));
    bloc->add(ev::StartSession{});
    ASSERT_TRUE(
        waitFor([](const RoomSessionsState &s) { return isSucceeded(s.startSubRoomsStatus); }));
    EXPECT_EQ(faults().count(rpc::StartSubRooms::path), 1);
    ASSERT_NO_FATAL_FAILURE(feed());
    // The holder's state is ignored here; the condition reads the backend's room. The mutex is
    // taken anew for each try and released in between, so the backend can go on working while the
    // test waits.
    EXPECT_TRUE(waitFor([&](const RoomSessionsState &) {
        std::lock_guard lock(state().mutex);
        return state().room(backend::seed::freeRoom)->subRoomsStarted;
    }));

    ASSERT_NO_FATAL_FAILURE(makeSubRooms(9));
    faults().forgetCalls();
    bloc->add(ev::AddSubRoom{});
    ASSERT_TRUE(
        waitFor([](const RoomSessionsState &s) { return isSucceeded(s.addSubRoomStatus); }));
    EXPECT_TRUE(isInitial(bloc->state().startSubRoomsStatus)) << "a new room asks for a new start";
    // Adding one room uses the same call as creating the first set, and its count is the number of
    // new rooms, 1, not the new total of 10.
    EXPECT_EQ(lastRequest<rpc::CreateSubRooms>().subroomscount(), 1U);
    ASSERT_NO_FATAL_FAILURE(feed());
    // The holder has to know of all ten rooms before the next tap, or its guard would have no
    // reason to refuse.
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return s.sessionRooms.size() == 10; }));

    faults().forgetCalls();
    // The whole state is compared afterwards, because an eleventh room is refused silently: unlike
    // a start with too few rooms, it leaves no failure behind.
    const RoomSessionsState before = bloc->state();
    bloc->add(ev::AddSubRoom{});
    ASSERT_TRUE(backendCaughtUp());
    EXPECT_EQ(faults().count(rpc::CreateSubRooms::path), 0);
    EXPECT_EQ(bloc->state(), before);
}

// These accessors return a pointer into the state they are given, so it is valid only as long as
// that state. Their own addresses also serve as keys: the deadline test compares row.status with
// them to pick out rows.
const RequestStatus *createStatus(const RoomSessionsState &s)
{
    return &s.createSubRoomsStatus;
}
const RequestStatus *addStatus(const RoomSessionsState &s)
{
    return &s.addSubRoomStatus;
}
const RequestStatus *startStatus(const RoomSessionsState &s)
{
    return &s.startSubRoomsStatus;
}
const RequestStatus *deleteStatus(const RoomSessionsState &s)
{
    return &s.deleteSubRoomStatus;
}
const RequestStatus *transitionStatus(const RoomSessionsState &s)
{
    return &s.allowTransitionBetweenRoomsStatus;
}

} // namespace

// Runs the same checks over a table of operations. Each row joins an event to the call it sends,
// the status it changes and the log entry it leaves, so a new operation is covered by adding a
// row.
class RoomSessionsOperations : public RoomSessionsFixture {
protected:
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void arrangeTwoRooms(bool withSelection)
    {
        ASSERT_NO_FATAL_FAILURE(makeSubRooms(2));
        placeInside(backend::seed::bobId, 0);
        ASSERT_NO_FATAL_FAILURE(feed());
        ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return s.sessionRooms.size() == 2; }));
        // Bob is in the first room already and Gina is added to the selection, so a save has Gina
        // to add and nobody to remove.
        if (withSelection) {
            bloc->add(ev::SelectRoomToAddParticipants{bloc->state().sessionRooms[0]});
            bloc->add(ev::SelectParticipant{kGina});
        }
    }

    struct Row {
        const char *name;
        // Set for the save row alone: a save that changes nobody sends no call, and the row would
        // wait in vain for one.
        bool selection;
        RoomSessionsEvent event;
        // Used both to place a fault on the call and to count how often it was made.
        const char *path;
        const RequestStatus *(*status)(const RoomSessionsState &); // null: only the log tells
        protocol::LogEventType logged;
    };

    // Rows can share a call or a status: "create" and "add one" differ only in the status they
    // change, while "add one" and "save" change the same status through different calls.
    static std::vector<Row> rows()
    {
        using E = protocol::LogEventType;
        // The table is built before a holder has its rooms, so the delete and rename rows name the
        // room by a fixed id instead of reading it from the state.
        const auto sub = u"room-free-sub-1"_s;
        return {
            {"create", false, ev::CreateSubRooms{}, rpc::CreateSubRooms::path, createStatus,
             E::createSubRooms},
            {"add one", false, ev::AddSubRoom{}, rpc::CreateSubRooms::path, addStatus,
             E::createSubRooms},
            {"start", false, ev::StartSession{}, rpc::StartSubRooms::path, startStatus,
             E::startSessionRooms},
            {"save", true, ev::SaveParticipantsInRoom{true}, rpc::AddParticipantsToSubRoom::path,
             addStatus, E::addParticipantsToSubRoom},
            {"delete", false, ev::DeleteSubRoom{sub}, rpc::DeleteSubRoom::path, deleteStatus,
             E::deleteSubRoom},
            {"allow moves", false, ev::ToggleAllowTransitionBetweenRooms{true},
             rpc::UpdateActiveRoom::path, transitionStatus, E::updateRoom},
            {"rename", false, ev::RenameSubRoom{u"Design"_s, sub}, rpc::UpdateSubRoom::path,
             nullptr, E::updateSubRoom},
            {"close", false, ev::CloseSubRooms{}, rpc::CloseSubRooms::path, nullptr,
             E::closeSubRooms},
            {"distribute", false, ev::AutoDistributeToSubRooms{},
             rpc::AutoDistributeToSubRooms::path, nullptr, E::autoDistributeToSubRooms},
            {"cancel distribution", false, ev::CancelAutoDistribution{},
             rpc::CancelSubRoomsDistribution::path, nullptr, E::cancelSubRoomsDistribution},
        };
    }

    // Searches everything logged since the last clear, so an older error of the same type also
    // matches.
    bool loggedError(protocol::LogEventType type) const
    {
        return std::ranges::any_of(log.entries(), [&](const auto &entry) {
            return entry.eventType == type && entry.type == protocol::LogType::error;
        });
    }
};

TEST_F(RoomSessionsOperations, ASecondTapWhileTheFirstRunsSendsNothingMore)
{
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.name);
        bloc = makeBloc();
        ASSERT_NO_FATAL_FAILURE(arrangeTwoRooms(row.selection));
        faults().clear();
        faults().forgetCalls();
        backend::Fault slow;
        // The delay keeps the first call open long enough for the second event to meet it
        // unanswered.
        slow.delay = std::chrono::milliseconds(300);
        faults().set(row.path, slow);
        bloc->add(row.event);
        // The event loop does not run between the two adds, so no answer to the first can be
        // handled before the second.
        bloc->add(row.event);
        // Once the first has been answered, a second one would have been sent.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return faults().count(row.path) > 0 && openCalls() == 0; }, kStateWaitMs));
        ASSERT_TRUE(backendCaughtUp());
        EXPECT_EQ(faults().count(row.path), 1);
    }
}

// Three faults over ten rows give 30 runs: a call refused at once, one answered too late and one
// not answered at all.
TEST_F(RoomSessionsOperations, EveryCallEndsWithinTheDeadlineWithItsFailureShown)
{
    backend::Fault unavailable;
    unavailable.code = grpc::StatusCode::UNAVAILABLE;
    backend::Fault late;
    late.delay = std::chrono::seconds(3); // past the one-second deadline
    backend::Fault hang;
    hang.hang = true;
    // The rows' set-up makes no calls: every call from here is one under test.
    ASSERT_TRUE(useDeadline(kShortDeadline));
    for (const auto &[faultName, fault] :
         {std::pair{"unavailable", unavailable}, std::pair{"late", late}, std::pair{"hang", hang}})
        for (const Row &row : rows()) {
            SCOPED_TRACE(std::string(faultName) + " " + row.name);
            bloc = makeBloc();
            ASSERT_NO_FATAL_FAILURE(arrangeTwoRooms(row.selection));
            faults().clear();
            faults().set(row.path, fault);
            // "create" and "add one" log under the same type, so an error left by one row would
            // end the next row's wait too early.
            log.clear();
            QElapsedTimer clock;
            clock.start();
            bloc->add(row.event);
            ASSERT_TRUE(QTest::qWaitFor([&] { return loggedError(row.logged); }, kStateWaitMs));
            // The limit lies between the one-second deadline and the three-second answer of the
            // late fault, so passing it shows that the deadline ended the call and not the answer.
            EXPECT_LT(clock.elapsed(), 2500);
            // The log entry and the state need not change at the same moment, so the failed status
            // is waited for separately.
            if (row.status) {
                ASSERT_TRUE(
                    waitFor([&](const RoomSessionsState &s) { return isFailed(*row.status(s)); }));
            }
            const RoomSessionsState &s = bloc->state();
            // All five statuses are checked, whichever row ran, so an operation that leaves
            // another one's status loading is caught too.
            for (const RequestStatus *status :
                 {&s.createSubRoomsStatus, &s.addSubRoomStatus, &s.startSubRoomsStatus,
                  &s.deleteSubRoomStatus, &s.allowTransitionBetweenRoomsStatus})
                EXPECT_FALSE(isLoading(*status));
            if (row.status == startStatus || row.status == transitionStatus) {
                EXPECT_NE(failureIn(*row.status(s)), nullptr) << "the failure reaches the screen";
            }
        }
}

TEST_F(RoomSessionsOperations, AHolderClosedMidCallEmitsNothing)
{
    backend::Fault hang;
    hang.hang = true;
    ASSERT_TRUE(useDeadline(kShortDeadline)); // the rows' set-up makes no calls
    for (const Row &row : rows()) {
        // Six rows have a status and are run; the four without one are left out.
        if (!row.status)
            continue;
        SCOPED_TRACE(row.name);
        bloc = makeBloc();
        ASSERT_NO_FATAL_FAILURE(arrangeTwoRooms(row.selection));
        faults().clear();
        faults().set(row.path, hang);
        bloc->add(row.event);
        // The request must have reached the backend before the holder closes, or the test would
        // cover a call that was not yet open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(row.path) > 0; }, kStateWaitMs));
        int emitted = 0;
        QObject receiver;
        bloc->watch(&receiver, [&](const RoomSessionsState &) { ++emitted; });
        // A report made while watch() registers does not count; only what comes after this point
        // does.
        emitted = 0;
        // The closed holder stays alive in `bloc`, so the late answer finds an object that could
        // still emit.
        bloc->close();
        // The deadline ends the call, and the holder has its turn at the answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return openCalls() == 0; }, kStateWaitMs));
        ASSERT_TRUE(backendCaughtUp());
        EXPECT_EQ(emitted, 0);
    }
}

TEST_F(RoomSessionsOperations, ARenameSendsTheTitleTrimmedAndClosesTheFieldOnlyWhenItWorks)
{
    ASSERT_NO_FATAL_FAILURE(arrangeTwoRooms(false));
    const QString sub = bloc->state().sessionRooms[0].id;
    // Opening the field first gives the wait below its meaning: with renamingRoomId still empty,
    // it would be over before the rename had done anything.
    bloc->add(ev::ChangeRenamingRoomId{sub});
    // Each of these letters takes two bytes in UTF-8, so the title travels as 20,000 bytes and
    // must come back unshortened.
    const QString longTitle(10'000, u'ж');
    bloc->add(ev::RenameSubRoom{longTitle, sub});
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return !s.renamingRoomId; }));
    EXPECT_EQ(QString::fromStdString(lastRequest<rpc::UpdateSubRoom>().title()), longTitle);
    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(
        waitFor([&](const RoomSessionsState &s) { return s.sessionRooms[0].name == longTitle; }));

    // Titles go trimmed; a blank one gives renaming up without a call.
    bloc->add(ev::ChangeRenamingRoomId{sub});
    bloc->add(ev::RenameSubRoom{u"  Alpha \n"_s, sub});
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return !s.renamingRoomId; }));
    EXPECT_EQ(lastRequest<rpc::UpdateSubRoom>().title(), "Alpha");
    // Calls are not forgotten in this test, so the blank titles are judged by this number staying
    // as it is.
    const int renames = faults().count(rpc::UpdateSubRoom::path);
    // A null string and one of whitespace only take the same path: renaming ends and the count
    // does not grow.
    for (const QString &blank : {QString(), u" \t "_s}) {
        bloc->add(ev::ChangeRenamingRoomId{sub});
        bloc->add(ev::RenameSubRoom{blank, sub});
        ASSERT_TRUE(waitFor([](const RoomSessionsState &s) { return !s.renamingRoomId; }));
    }
    EXPECT_EQ(faults().count(rpc::UpdateSubRoom::path), renames);

    // A refused title keeps the field open.
    backend::Fault refused;
    refused.code = grpc::StatusCode::INVALID_ARGUMENT;
    refused.times = 1;
    faults().set(rpc::UpdateSubRoom::path, refused);
    bloc->add(ev::ChangeRenamingRoomId{sub});
    bloc->add(ev::RenameSubRoom{u"Beta"_s, sub});
    // Success would clear renamingRoomId, but a refusal changes nothing in it to wait for, so the
    // error in the log marks the end of the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedError(protocol::LogEventType::updateSubRoom); },
                                kStateWaitMs));
    EXPECT_EQ(bloc->state().renamingRoomId, sub);
}

TEST_F(RoomSessionsOperations, MovesBetweenRoomsAndDistributionReachTheMetadata)
{
    ASSERT_NO_FATAL_FAILURE(arrangeTwoRooms(false));
    bloc->add(ev::ToggleAllowTransitionBetweenRooms{true});
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        return isSucceeded(s.allowTransitionBetweenRoomsStatus);
    }));
    EXPECT_TRUE(lastRequest<rpc::UpdateActiveRoom>().allowroomtransition());
    {
        // The block releases the mutex before the next event; held through the waits below, it
        // would keep the backend from its own state.
        std::lock_guard lock(state().mutex);
        EXPECT_TRUE(backend::roomMetadata(*state().room(backend::seed::freeRoom))
                        .at("allowRoomTransition")
                        .get<bool>());
    }

    bloc->add(ev::AutoDistributeToSubRooms{});
    // Answered: the backend has acted on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Both halves are needed: no open calls is also true before the request leaves, and a
            // count of 1 says only that it has arrived.
            return faults().count(rpc::AutoDistributeToSubRooms::path) == 1 && openCalls() == 0;
        },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        const QStringList outside = namesIn(s.participantsWithoutSubRooms);
        return !outside.contains(u"Bob"_s) && !outside.contains(u"Gina"_s);
    }));
    // Bob was placed in the first room beforehand, which leaves the second as the emptiest, so
    // Gina goes there and Bob does not move.
    EXPECT_EQ(namesIn(bloc->state().sessionRooms[0].participants), QStringList{u"Bob"_s});
    EXPECT_EQ(namesIn(bloc->state().sessionRooms[1].participants), QStringList{u"Gina"_s})
        << "each goes to the emptiest room";

    // Cancelling undoes only the places not taken yet; closing empties every room.
    bloc->add(ev::CancelAutoDistribution{});
    // Answered: the backend has acted on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return faults().count(rpc::CancelSubRoomsDistribution::path) == 1 && openCalls() == 0;
        },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        return namesIn(s.participantsWithoutSubRooms).contains(u"Gina"_s);
    }));
    // Bob is inside his room and stays; Gina had only been assigned hers, so she alone is back
    // outside.
    EXPECT_EQ(namesIn(bloc->state().sessionRooms[0].participants), QStringList{u"Bob"_s});
    // The session is started so that the last check sees isSubRoomsStarted go back to false and
    // not merely stay at its first value.
    bloc->add(ev::StartSession{});
    ASSERT_TRUE(
        waitFor([](const RoomSessionsState &s) { return isSucceeded(s.startSubRoomsStatus); }));
    bloc->add(ev::CloseSubRooms{});
    // Answered: the backend has acted on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return faults().count(rpc::CloseSubRooms::path) == 1 && openCalls() == 0; },
        kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(feed());
    ASSERT_TRUE(waitFor([](const RoomSessionsState &s) {
        // Equal sizes mean that nobody is left in a room, including Bob, whom the cancel had left
        // in his.
        return s.participantsWithoutSubRooms.size() == s.allParticipantsListTile.size();
    }));
    std::lock_guard lock(state().mutex);
    EXPECT_FALSE(backend::roomMetadata(*state().room(backend::seed::freeRoom))
                     .at("isSubRoomsStarted")
                     .get<bool>());
}

} // namespace kelvara::testing
