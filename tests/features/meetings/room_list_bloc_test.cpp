// The meetings home's lists over the local backend: paging, refreshes, the favourite star and
// removal from the history.
#include "protocol_fixture.h"

#include "features/meetings/state/room_list_bloc.h"
#include "grpc/meeting_list_seeds.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "support/manual_clock.h"
#include "support/state_wait.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::room_list_event;
namespace rpc = protocol::rpc;
using meetings::RoomListBloc;
using models::RoomItemEntity;
using models::RoomListState;

// The paths are the keys under which faults() counts calls, finds the last one and injects
// failures.
const std::string kFavouritesPath = rpc::UserRoomHistoryService::GetUserRoomFavorite::path;
const std::string kHistoryPath = rpc::UserRoomHistoryService::GetUserRoomHistory::path;
const std::string kPlannedPath = rpc::RoomService::GetPlannedRooms::path;

// Runs the real repository and use cases over the fixture's backend, seeded with meeting lists.
// Each test starts with a holder that has loaded nothing and moves it by adding events, then reads
// the state or the calls that reached the backend.
class RoomListBlocTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // looked for here before anything is built on the calls.
        if (HasFatalFailure())
            return;
        {
            // The seeds are written under the state's mutex, and the braces release it before the
            // holder is built.
            std::lock_guard lock(state().mutex);
            backend::seedMeetingLists(state());
        }
        // All five use cases are built over this one repository. It is not reset in TearDown, so
        // it outlives the holder.
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        auto &r = *m_repository;
        m_bloc = std::make_unique<meetings::RoomListBloc>(
            protocol::SetRoomFavouriteUseCase(r), protocol::DeleteRoomHistoryUseCase(r),
            protocol::GetRoomHistoryUseCase(r), protocol::GetFavouriteRoomsUseCase(r),
            protocol::GetPlannedRoomsUseCase(r));
    }
    void TearDown() override
    {
        // The order matters: calls are closed first so no answer is on its way to the holder, then
        // the holder goes, and the base fixture is taken down last.
        closeCalls();
        m_bloc.reset();
        ProtocolFixture::TearDown();
    }

    const RoomListState &now() const { return m_bloc->state(); }
    bool waitFor(const std::function<bool(const RoomListState &)> &done)
    {
        // Runs the event loop while it waits, which lets the answers come in. It gives false on
        // timeout, so callers assert the result; the state is read afresh at each check.
        return QTest::qWaitFor([&] { return done(now()); }, kStateWaitMs);
    }
    // The first pages of all three lists, as the meetings page asks for them.
    void loadFirstPages()
    {
        // The assertion below leaves just this helper when it fails, which is why tests call it
        // inside ASSERT_NO_FATAL_FAILURE.
        m_bloc->add(event::Init{});
        ASSERT_TRUE(waitFor([](const RoomListState &s) {
            return std::holds_alternative<RequestSuccess>(s.plannedStatus) &&
                   std::holds_alternative<RequestSuccess>(s.historyStatus) &&
                   std::holds_alternative<RequestSuccess>(s.favouriteStatus);
        }));
    }
    int lastSkip(const std::string &path)
    {
        protocol::wire::GetUserRoomFavoriteRequest request; // skip is field 1 in all three
        const auto call = faults().last(path);
        // -1 keeps "no call was made" apart from a first page, whose skip reads as 0 even when the
        // field is left out of the message.
        if (!call)
            return -1;
        request.ParseFromString(call->requestBytes);
        return request.skip();
    }
    static QStringList idsOf(const QList<RoomItemEntity> &rooms)
    {
        QStringList ids;
        for (const RoomItemEntity &room : rooms)
            ids.append(room.roomId);
        return ids;
    }
    RoomItemEntity historyRow(const char *roomId) const
    {
        for (const RoomItemEntity &room : now().history)
            if (room.roomId == QLatin1String(roomId))
                return room;
        // The test goes on with an empty room after this failure. Rows are returned as copies, so
        // one taken before an event still holds the old values after it.
        ADD_FAILURE() << roomId << " is not in the loaded history";
        return {};
    }

    ManualClock m_clock; // before the holder, whose throttle windows it times
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::GrpcMeetingRepository> m_repository;
    std::unique_ptr<meetings::RoomListBloc> m_bloc;
};

TEST_F(RoomListBlocTest, InitAsksForTheThreeFirstPagesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    const auto firstCallOf = [this](const char *method) {
        // The slash before the name and the escape character after it make this match a whole
        // method name, not the beginning of a longer one.
        const QString path = u"/"_s + QLatin1String(method) + u"\x1b"_s;
        for (qsizetype i = 0; i < callLog().size(); ++i)
            if (callLog()[i].contains(path))
                return i;
        return qsizetype(-1);
    };
    // Checked first because a method that was not called gives -1, and -1 would pass the "less
    // than" check that follows.
    EXPECT_GE(firstCallOf("GetPlannedRooms"), 0);
    EXPECT_LT(firstCallOf("GetPlannedRooms"), firstCallOf("GetUserRoomHistory"));
    EXPECT_LT(firstCallOf("GetUserRoomHistory"), firstCallOf("GetUserRoomFavorite"));
    for (const std::string &path : {kPlannedPath, kHistoryPath, kFavouritesPath})
        EXPECT_EQ(lastSkip(path), 0) << path;
    EXPECT_EQ(now().planned.size(), 3);
    EXPECT_EQ(now().totalPlannedRooms, 3);
    EXPECT_EQ(now().history.size(), 20);
    EXPECT_EQ(now().totalHistoryRooms, 47);
    EXPECT_EQ(now().favourite.size(), 20);
    EXPECT_EQ(now().totalFavouriteRooms, 45);
    EXPECT_EQ(now().favouritePagination.pageIndex, 1);
}

// Counts calls on the backend against a manual clock: an event inside a throttle window makes no
// call, and the first one after the window does.
TEST_F(RoomListBlocTest, FetchesAndPagesPassOncePerWindow)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    const int planned = faults().count(kPlannedPath);
    m_bloc->add(event::FetchRoomsPlanned{});
    EXPECT_EQ(faults().count(kPlannedPath), planned); // inside init's 500 ms
    // Two events follow the moved clock but the count rises by one, since the first of them opens
    // a new window that drops the second.
    m_clock.advance(RoomListBloc::fetchWindow);
    m_bloc->add(event::FetchRoomsPlanned{});
    m_bloc->add(event::FetchRoomsPlanned{});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return faults().count(kPlannedPath) == planned + 1; }, kStateWaitMs));

    // Favourites: 20 of 45 loaded; two pages more, then nothing is left to ask for.
    m_bloc->add(event::LoadMoreRoomsFavorites{});
    m_bloc->add(event::LoadMoreRoomsFavorites{}); // dropped: inside the window
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.favourite.size() == 40; }));
    EXPECT_EQ(lastSkip(kFavouritesPath), 20);
    // Paging has its own window. Past it, the next page asks with skip 40 and gets the 5 rows
    // left, which makes 45.
    m_clock.advance(RoomListBloc::pageWindow);
    m_bloc->add(event::LoadMoreRoomsFavorites{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.favourite.size() == 45; }));
    EXPECT_EQ(lastSkip(kFavouritesPath), 40);
    EXPECT_EQ(now().totalFavouriteRooms, 45);
    EXPECT_TRUE(std::holds_alternative<RequestSuccess>(now().loadMoreFavouriteStatus));
    const int favourites = faults().count(kFavouritesPath);
    // With the window over, the throttle cannot be what holds this call back: the list already has
    // 45 of 45 rows.
    m_clock.advance(RoomListBloc::pageWindow);
    m_bloc->add(event::LoadMoreRoomsFavorites{});
    ManualClock::settle();
    EXPECT_EQ(faults().count(kFavouritesPath), favourites);
    // removeDuplicates returns how many entries it took out, so 0 means that each id is there
    // once.
    EXPECT_EQ(idsOf(now().favourite).removeDuplicates(), 0);

    // A fetch starts the list over: the first page in place of the three, paging after it.
    m_clock.advance(RoomListBloc::fetchWindow);
    m_bloc->add(event::FetchRoomsFavorites{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.favourite.size() == 20; }));
    EXPECT_EQ(lastSkip(kFavouritesPath), 0);
    // The rows and the status are awaited separately, so that the paging below starts from a
    // finished fetch.
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return std::holds_alternative<RequestSuccess>(s.favouriteStatus);
    }));
    m_clock.advance(RoomListBloc::pageWindow);
    m_bloc->add(event::LoadMoreRoomsFavorites{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.favourite.size() == 40; }));
    EXPECT_EQ(lastSkip(kFavouritesPath), 20);
}

// The server's list moves between two pages: a meeting starred meanwhile shifts every row by
// one, so the next page repeats the last row held.
TEST_F(RoomListBlocTest, APageAfterTheListMovedAddsNoRowTwice)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    {
        std::lock_guard lock(state().mutex);
        auto &history = state().history[backend::seed::aliceId];
        // A copy of an existing row under a new id: every other field stays as the backend had it,
        // and the row counts as a separate meeting.
        auto moved = history.back();
        moved.set_roomid("room-list-new");
        history.insert(history.begin(), moved);
    }
    m_bloc->add(event::LoadMoreRoomsFavorites{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return std::holds_alternative<RequestSuccess>(s.loadMoreFavouriteStatus);
    }));
    QStringList ids = idsOf(now().favourite);
    // Skip 20 now returns what used to be rows 20 to 39. Row 20 is already held, so 20 + 20 - 1 =
    // 39.
    EXPECT_EQ(ids.size(), 39);
    EXPECT_EQ(ids.removeDuplicates(), 0);
}

// A server that gives 21 rows for a page of 20: the next page starts at 20 and repeats one.
TEST_F(RoomListBlocTest, APageLongerThanAskedForIsKeptWithoutRepeats)
{
    {
        std::lock_guard lock(state().mutex);
        // Set before the first load, so the first page of the history is already one row too long.
        state().listPageOverrun = 1;
    }
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    EXPECT_EQ(now().history.size(), 21);
    m_bloc->add(event::LoadMoreRoomsHistory{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return std::holds_alternative<RequestSuccess>(s.loadMoreHistoryStatus);
    }));
    // The skip goes by pages of 20 and not by the 21 rows held. The second page is rows 21 to 41,
    // row 21 is dropped as a repeat, and 21 + 21 - 1 = 41 remain.
    EXPECT_EQ(lastSkip(kHistoryPath), 20);
    QStringList ids = idsOf(now().history);
    EXPECT_EQ(ids.size(), 41);
    EXPECT_EQ(ids.removeDuplicates(), 0);
}

// One meeting can be held in three places: the favourites, the history and the selection. The test
// checks that a change of its star reaches all of them.
TEST_F(RoomListBlocTest, TheStarMovesAMeetingInAndOutOfTheFavourites)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    const RoomItemEntity members = historyRow(backend::seed::authRoom);
    ASSERT_FALSE(members.isFavorite.value_or(false)); // proto3 leaves a false mark out
    m_bloc->add(event::SelectRoomItem{members});
    m_bloc->add(event::ToggleFavorite{members});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.totalFavouriteRooms == 46; }));
    EXPECT_EQ(now().favourite.first().roomId, members.roomId);
    EXPECT_EQ(now().favourite.first().isFavorite, true);
    // The starred meeting is put in front of the 20 rows already loaded; the list is not cut back
    // to a page.
    EXPECT_EQ(now().favourite.size(), 21);
    EXPECT_EQ(historyRow(backend::seed::authRoom).isFavorite, true);
    EXPECT_EQ(now().selectedRoomItem->isFavorite, true);

    m_bloc->add(event::DeleteRoomFavouriteItem{now().favourite.first()});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.totalFavouriteRooms == 45; }));
    EXPECT_FALSE(idsOf(now().favourite).contains(members.roomId));
    // Comparing the optional mark with false passes just when it is set and false, so an unset
    // mark would fail here.
    EXPECT_EQ(historyRow(backend::seed::authRoom).isFavorite, false);
    EXPECT_EQ(now().selectedRoomItem->isFavorite, false);

    // A temporary meeting keeps its place; the refusal is kept for whoever shows it.
    m_bloc->add(event::ToggleFavorite{historyRow(backend::seed::temporaryRoom)});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.failure.has_value(); }));
    EXPECT_EQ(*now().failure, Failure(NonPermanentRoomFailure{}));
    EXPECT_EQ(now().totalFavouriteRooms, 45);
}

TEST_F(RoomListBlocTest, RemovalFromTheHistoryAndTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    const RoomItemEntity free = historyRow(backend::seed::freeRoom);
    const RoomItemEntity temporary = historyRow(backend::seed::temporaryRoom);
    m_bloc->add(event::SelectRoomItem{free});
    m_bloc->add(event::DeleteRoomHistoryItem{temporary});
    // One row leaves the 20 loaded, while the total below keeps the 47 from the first page until
    // the list is fetched again.
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.history.size() == 19; }));
    EXPECT_EQ(now().selectedRoomItem, free); // another meeting stays selected
    EXPECT_EQ(now().totalHistoryRooms, 47);

    // The header's delete refreshes both lists from the server and clears the selection.
    m_bloc->add(event::DeleteRoomItem{free});
    // The server's totals now count both removals: 47 - 2 = 45 in the history. The meeting deleted
    // last was a favourite too, so 45 - 1 = 44 there.
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return s.totalHistoryRooms == 45 && s.totalFavouriteRooms == 44 &&
               !s.selectedRoomItem.has_value();
    }));
    EXPECT_FALSE(idsOf(now().favourite).contains(free.roomId));

    m_bloc->add(event::SelectRoomItem{temporary});
    m_bloc->add(event::SelectRoomItem{std::nullopt});
    EXPECT_FALSE(now().selectedRoomItem.has_value());
}

TEST_F(RoomListBlocTest, FailuresLeaveTheListsAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(loadFirstPages());
    // The faults are set after the first pages are in, so there are loaded lists that a failure
    // could spoil.
    for (const std::string &path : {kPlannedPath, kHistoryPath, kFavouritesPath})
        faults().set(path, backend::Fault::unavailable());
    m_clock.advance(RoomListBloc::pageWindow);
    m_bloc->add(event::FetchRoomsHistory{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return std::holds_alternative<RequestFailure>(s.historyStatus);
    }));
    EXPECT_EQ(now().history.size(), 20);
    EXPECT_FALSE(now().failure.has_value()); // a first page's failure shows in its status

    m_bloc->add(event::RefreshRoomsFavorites{});
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.failure.has_value(); }));
    EXPECT_EQ(*now().failure, Failure(FavoriteMeetingsFailure{}));

    m_bloc->add(event::LoadMoreRoomsHistory{});
    // Waits on the status, because the failure field is still filled from the refresh above and
    // would end the wait at once. The new failure then replaces the old one.
    ASSERT_TRUE(waitFor([](const RoomListState &s) {
        return std::holds_alternative<RequestFailure>(s.loadMoreHistoryStatus);
    }));
    EXPECT_EQ(*now().failure, Failure(MeetingHistoryFailure{}));
    EXPECT_EQ(now().history.size(), 20);
    // The failed page is not counted: the index stays where the first page left it.
    EXPECT_EQ(now().historyPagination.pageIndex, 1);
}

} // namespace
} // namespace kelvara::testing
