// The meeting lists' calls: what each sends, what it reads back, and the record it writes.
#include "protocol_fixture.h"

#include "grpc/meeting_list_seeds.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::LogType;
namespace rpc = protocol::rpc;

// Drives a GrpcMeetingRepository through the fixture's mapped calls against seeded lists. Each
// call is checked from three sides: the returned value, the request bytes the backend recorded and
// the last entry in the in-memory log.
class MeetingListsTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check,
        // calls() could dereference a mapper that was never made.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), log);
        // The backend answers calls from this same state, so every change to it is made under the
        // mutex. The lock lasts until SetUp returns, and no call is run while it is held.
        std::lock_guard lock(state().mutex);
        backend::seedMeetingLists(state());
    }
    // Parses the bytes of the latest call to the path, so read it before another call to that path
    // replaces it. With no recorded call the test is marked failed but goes on with a default
    // request.
    template <class Request> Request lastRequest(const std::string &path)
    {
        Request request;
        const auto call = faults().last(path);
        EXPECT_TRUE(call.has_value()) << path;
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }
    // An empty log gives a default entry instead of calling last() on an empty list, so a missing
    // record shows up as a failed comparison and not as a crash.
    protocol::InMemoryEventLogSink::Entry lastRecord() const
    {
        return log.entries().isEmpty() ? protocol::InMemoryEventLogSink::Entry{}
                                       : log.entries().last();
    }

    // Declared before the repository that is built over it, so it is destroyed after the
    // repository.
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<protocol::GrpcMeetingRepository> m_repository;
    protocol::GrpcMeetingRepository &repository() { return *m_repository; }
};

TEST_F(MeetingListsTest, PagesAskForTwentyRowsAndReadTheirTotals)
{
    // Skip 40 with a page size of 5. The 5 must not reach the server.
    auto history = run(repository().fetchHistoryRooms({40, 5}));
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->total, backend::seed::listHistoryRows);
    // Seven rows is more than the 5 asked for and less than the 20 sent: after 40 skipped rows the
    // list runs out, which fits a total of 47.
    EXPECT_EQ(history->rooms.size(), 7);
    const auto sent = lastRequest<protocol::wire::GetUserRoomHistoryRequest>(
        rpc::UserRoomHistoryService::GetUserRoomHistory::path);
    EXPECT_EQ(sent.skip(), 40);
    EXPECT_EQ(sent.limit(), 20); // whatever the caller asked
    EXPECT_FALSE(sent.onlyfavorites());
    EXPECT_EQ(lastRecord().type, LogType::info);
    EXPECT_EQ(lastRecord().description,
              u"User rooms history fetched successfully with skip: 40, limit: 20"_s);

    auto favourites = run(repository().fetchFavoriteRooms({0}));
    ASSERT_TRUE(favourites.has_value());
    EXPECT_EQ(favourites->total, backend::seed::listFavourites);
    // A full page, while the total counts the whole list. The size is asserted because the next
    // check indexes the first row.
    ASSERT_EQ(favourites->rooms.size(), 20);
    EXPECT_EQ(favourites->rooms[0].isFavorite, true);
    EXPECT_EQ(lastRecord().eventType, protocol::LogEventType::fetchRoomsFavorites);

    auto planned = run(repository().fetchPlannedRooms({0}));
    ASSERT_TRUE(planned.has_value());
    EXPECT_EQ(planned->total, backend::seed::listPlannedRooms);
    ASSERT_EQ(planned->plannedRooms.size(), 3);
    for (const auto &room : planned->plannedRooms)
        EXPECT_TRUE(room.nextScheduledDate.has_value()) << room.roomId.toStdString();
    EXPECT_EQ(lastRecord().description,
              u"Planned rooms fetched successfully with skip: 0, limit: 20"_s);
}

TEST_F(MeetingListsTest, FavouriteMarksAndRemovalFromTheHistory)
{
    const QString free = QString::fromLatin1(backend::seed::freeRoom);
    ASSERT_TRUE(run(repository().setRoomFavorite({free, false})).has_value());
    EXPECT_FALSE(lastRequest<protocol::wire::SetUserRoomFavoriteRequest>(
                     rpc::UserRoomHistoryService::SetUserRoomFavorite::path)
                     .favorite());
    EXPECT_EQ(lastRecord().description, u"Room room-free favorite status set to false"_s);

    // A temporary meeting is refused with its own failure and only a warning.
    const QString temporary = QString::fromLatin1(backend::seed::temporaryRoom);
    auto refused = run(repository().setRoomFavorite({temporary, true}));
    EXPECT_EQ(refused.error(), Failure(NonPermanentRoomFailure{}));
    EXPECT_EQ(lastRecord().type, LogType::warning);
    EXPECT_EQ(lastRecord().description,
              u"Attempted to set non-permanent room room-temp as favorite"_s);

    // An id the backend does not know gives the general failure and an error record, unlike the
    // temporary room above. Only the start of the text is compared, as the rest describes the
    // underlying error.
    auto missing = run(repository().setRoomFavorite({u"nowhere"_s, true}));
    EXPECT_EQ(missing.error(), Failure(ChangeFavoriteFailure{}));
    EXPECT_EQ(lastRecord().type, LogType::error);
    EXPECT_TRUE(lastRecord().description.startsWith(u"Failed to set room nowhere as favorite: "_s));

    // The inner braces are the list of ids; deleteAll is left unset. The request then reads as
    // false, while the record spells the unset value as null.
    ASSERT_TRUE(run(repository().deleteHistoryRooms({{temporary}})).has_value());
    const auto sent = lastRequest<protocol::wire::DeleteUserRoomHistoryRequest>(
        rpc::UserRoomHistoryService::DeleteUserRoomHistory::path);
    ASSERT_EQ(sent.roomids_size(), 1);
    EXPECT_EQ(sent.roomids(0), backend::seed::temporaryRoom);
    EXPECT_FALSE(sent.deleteall());
    EXPECT_EQ(lastRecord().description,
              u"Rooms deleted successfully with roomIds: [room-temp], deleteAll: null"_s);
    {
        std::lock_guard lock(state().mutex);
        // Looks into the backend's own state to show that the row is really gone: one id sent, one
        // row fewer than was seeded.
        EXPECT_EQ(state().history[backend::seed::aliceId].size(),
                  size_t(backend::seed::listHistoryRows - 1));
    }
}

TEST_F(MeetingListsTest, ARowWithoutItsIdFailsThePageAnUnknownKindDoesNot)
{
    {
        // The inner scope gives the mutex back before the fetch, whose answer is built from this
        // same history.
        std::lock_guard lock(state().mutex);
        auto &history = state().history[backend::seed::aliceId];
        // Proto3 enums are open, so 42 travels as a plain number and it is the client's mapping
        // that turns it into unspecified. The row stays in the page.
        history[0].set_roomtype(static_cast<v1::RoomType>(42)); // a newer server's kind
        history[1].set_roomprivacy(static_cast<v1::RoomPrivacy>(9));
    }
    auto page = run(repository().fetchHistoryRooms({0}));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->rooms[0].roomType, models::RoomType::unspecified);
    EXPECT_EQ(page->rooms[1].roomPrivacy, models::RoomPrivacy::unspecified);

    {
        std::lock_guard lock(state().mutex);
        // A cleared proto3 string arrives as empty. One such row fails the whole page instead of
        // being dropped from it, so the caller gets no partial list.
        state().history[backend::seed::aliceId][2].clear_roomid();
    }
    auto broken = run(repository().fetchHistoryRooms({0}));
    EXPECT_EQ(broken.error(), Failure(MeetingHistoryFailure{}));
    EXPECT_EQ(lastRecord().type, LogType::error);
    EXPECT_TRUE(lastRecord().description.startsWith(u"Failed to fetch user rooms history: "_s))
        << lastRecord().description.toStdString();

    // Faults are set by method path, so each list is broken by itself. The same unavailable status
    // must come back as a different failure for each operation.
    faults().set(rpc::RoomService::GetPlannedRooms::path, backend::Fault::unavailable());
    EXPECT_EQ(run(repository().fetchPlannedRooms({0})).error(), Failure(PlannedMeetingsFailure{}));
    EXPECT_TRUE(lastRecord().description.startsWith(u"Failed to fetch planned rooms: "_s));
    faults().set(rpc::UserRoomHistoryService::GetUserRoomFavorite::path,
                 backend::Fault::unavailable());
    EXPECT_EQ(run(repository().fetchFavoriteRooms({0})).error(),
              Failure(FavoriteMeetingsFailure{}));
    faults().set(rpc::UserRoomHistoryService::DeleteUserRoomHistory::path,
                 backend::Fault::unavailable());
    EXPECT_EQ(run(repository().deleteHistoryRooms({{u"x"_s}})).error(),
              Failure(DeleteMeetingFailure{}));
    EXPECT_TRUE(lastRecord().description.startsWith(u"Failed to delete rooms: "_s));
}

} // namespace
} // namespace kelvara::testing
