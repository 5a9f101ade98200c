// Creating a meeting and reading the sessions of a past one.
#include "base/values/json_form.h"
#include "protocol_fixture.h"

#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/meetings/meeting_repository.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::LogType;

// Holds the repository through the MeetingRepository interface, so these tests use only what that
// interface offers, including the templated getRoomSessions.
class MeetingRepositoryTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), log);
    }
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<protocol::MeetingRepository> m_repository;
    // Calls what the schema's JSON form says about the sessions.
    static FailureOr<int> sessionCount(const Json &json)
    {
        // The two keys are treated differently: a missing room is a format failure, while missing
        // sessions fall back to an empty array and count as 0.
        if (!json.contains("room"))
            return failureOf(
                JsonFormatFailure{u"room"_s, u"Required keys are missing: room"_s, {}});
        return int(json.value("sessions", Json::array()).size());
    }
};

TEST_F(MeetingRepositoryTest, CreatesAPlannedMeetingWithOnlyTheFieldsItFixes)
{
    models::CreateRoomParams params;
    params.roomName = u"Planning"_s;
    params.isPermanent = true;
    params.roomType = models::RoomType::webinar;
    params.roomPrivacy = models::RoomPrivacy::free;
    // The date carries midnight and the time of day goes in plannedTime. They are sent as two
    // separate fields, checked below as day 3 and hour 14.
    params.plannedDate = QDateTime(QDate(2026, 2, 3), QTime(0, 0));
    params.plannedTime = QTime(14, 45);
    params.plannedDuration = std::chrono::microseconds(5'430'500'000); // 90 min 30.5 s
    params.repeatAt = QList{models::DayOfWeek::monday, models::DayOfWeek::sunday};
    params.participantIds = QList{u"ignored"_s};
    auto id = run(m_repository->createRoom(params));
    ASSERT_TRUE(id.has_value());
    // One creation writes exactly one record. The size is asserted first because the next line
    // indexes the log.
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries()[0].description, u"Room created successfully with response: "_s + *id);

    protocol::wire::CreateRoomV2Request sent;
    // last() gives an optional that is dereferenced unchecked here. The successful reply asserted
    // above is what ensures that a call was recorded.
    sent.ParseFromString(
        faults().last(protocol::rpc::RoomService::CreateRoomV2::path)->requestBytes);
    // 5,430,500,000 microseconds are 5430.5 seconds. The half second is cut off, not rounded up,
    // and does not turn up in nanos either.
    EXPECT_EQ(sent.plannedduration().seconds(), 5430);
    EXPECT_EQ(sent.plannedduration().nanos(), 0);
    EXPECT_EQ(sent.plannedtime().hours(), 14);
    EXPECT_EQ(sent.planneddate().day(), 3);
    ASSERT_EQ(sent.repeatat_size(), 2);
    EXPECT_EQ(sent.repeatat(1), protocol::wire::SUNDAY);
    EXPECT_EQ(sent.participantids_size(), 0); // not sent
    // Planning a date does not fill in a start timestamp, and no room id is proposed: the id comes
    // back in the reply.
    EXPECT_FALSE(sent.has_startts());
    EXPECT_TRUE(sent.roomid().empty());
}

TEST_F(MeetingRepositoryTest, PrivacyRefusalAndOtherFailures)
{
    models::CreateRoomParams params;
    params.roomName = u"Staff"_s;
    params.roomPrivacy = models::RoomPrivacy::zqAuthEmployees; // Alice is no employee
    auto denied = run(m_repository->createRoom(params));
    // A privacy refusal keeps its own failure type and a fixed log text, so a caller can tell it
    // from the general CreateRoomFailure below.
    EXPECT_EQ(denied.error(), Failure(RoomPrivacyDeniedFailure{}));
    EXPECT_EQ(log.entries().last().description, u"Room creation denied due to privacy settings."_s);

    // A standing meeting needs its name; a temporary one may go without.
    params.roomPrivacy = models::RoomPrivacy::free;
    params.isPermanent = true;
    params.roomName.clear();
    auto invalid = run(m_repository->createRoom(params));
    // The caller sees only the general failure. The mapped cause, an invalid argument, is kept in
    // the log text.
    EXPECT_EQ(invalid.error(), Failure(CreateRoomFailure{}));
    EXPECT_EQ(log.entries().last().description,
              u"Failed to create room: InvalidArgumentFailure()"_s);
}

TEST_F(MeetingRepositoryTest, SessionsOfARoomAsTheirJsonForm)
{
    // The reader receives the reply's JSON form and decides the result type, here an int. It can
    // also return a failure of its own.
    std::function<FailureOr<int>(const Json &)> read = &sessionCount;
    auto count = run(m_repository->getRoomSessions<int>(
        {QString::fromLatin1(backend::seed::freeRoom), 10, {}}, read));
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, 1);
    EXPECT_EQ(log.entries().last().type, LogType::info);
    EXPECT_EQ(log.entries().last().description, u"Fetched room sessions for roomId: room-free"_s);

    auto missing = run(m_repository->getRoomSessions<int>({u"nowhere"_s, 10, {}}, read));
    EXPECT_EQ(missing.error(), Failure(GetRoomSessionsFailure{}));
    EXPECT_TRUE(log.entries().last().description.startsWith(
        u"Failed to fetch room sessions for roomId: nowhere: "_s));

    // A day without sessions: proto3 leaves the list out, which reads as none.
    const QDateTime otherDay(QDate(2020, 1, 1), QTime(12, 0));
    // The added date narrows the request to one day, and success with 0 sessions must stay
    // distinct from the failure for an unknown room.
    auto none = run(m_repository->getRoomSessions<int>(
        {QString::fromLatin1(backend::seed::freeRoom), 10, otherDay}, read));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, 0);
    protocol::wire::GetRoomSessionsRequest sent;
    sent.ParseFromString(
        faults().last(protocol::rpc::UserRoomHistoryService::GetRoomSessions::path)->requestBytes);
    // Both sides count seconds since the epoch, so the check holds in whatever time zone the local
    // noon above is taken.
    EXPECT_EQ(sent.date().seconds(), otherDay.toSecsSinceEpoch());
    EXPECT_EQ(sent.skip(), 0);
}

TEST_F(MeetingRepositoryTest, ParticipantsOfASessionBySearchAndLimit)
{
    const QString room = QString::fromLatin1(backend::seed::freeRoom);
    const QString sid = QString::fromLatin1(backend::seed::sessionSid);
    // The limit of 6 is above the two seeded participants, so total and page size agree here. The
    // crowd further down pulls them apart.
    auto both = run(m_repository->fetchSessionParticipants({6, room, sid, std::nullopt}));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->total, 2);
    ASSERT_EQ(both->users.size(), 2);
    EXPECT_FALSE(both->users[0].permissions.isEmpty());
    EXPECT_EQ(log.entries().last().description,
              u"Fetched participants for roomId: room-free, roomSid: "_s + sid);
    protocol::wire::GetRoomSessionParticipantsRequest sent;
    const auto path = protocol::rpc::UserRoomHistoryService::GetRoomSessionParticipants::path;
    sent.ParseFromString(faults().last(path)->requestBytes);
    EXPECT_EQ(sent.limit(), 6);
    EXPECT_EQ(sent.skip(), 0);
    EXPECT_EQ(sent.roomsid(), sid.toStdString());

    // A search that matches nobody is a success with a total of 0, not a failure.
    auto none = run(m_repository->fetchSessionParticipants({10, room, sid, u"zz"_s}));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->total, 0);
    // ParseFromString clears the message before reading, so reusing it leaves nothing behind from
    // the first request.
    sent.ParseFromString(faults().last(path)->requestBytes);
    EXPECT_EQ(sent.search(), "zz");

    // Ten thousand in one session: the page holds what was asked for, the total all.
    {
        std::lock_guard lock(state().mutex);
        // This reference into the shared state is used only while the lock is held, and the scope
        // ends before the next fetch.
        auto &crowd = state().rooms[backend::seed::freeRoom].sessionParticipants;
        for (int i = 0; i < 10'000; ++i) {
            crowd.emplace_back().set_userid("u" + std::to_string(i));
            crowd.back().set_displayname("Guest " + std::to_string(i));
        }
    }
    auto crowd = run(m_repository->fetchSessionParticipants({7, room, sid, std::nullopt}));
    ASSERT_TRUE(crowd.has_value()) << log.entries().last().description.toStdString();
    // The 10,000 guests join the two seeded participants, giving 10,002, while the page stops at
    // the limit of 7.
    EXPECT_EQ(crowd->total, 10'002);
    EXPECT_EQ(crowd->users.size(), 7);

    // The empty braces give an empty session id. The call fails instead of falling back to some
    // session of the room.
    auto unknown = run(m_repository->fetchSessionParticipants({6, room, {}, std::nullopt}));
    EXPECT_EQ(unknown.error(), Failure(SessionParticipantsFailure{}));
    EXPECT_EQ(log.entries().last().type, LogType::error);
}

} // namespace
} // namespace kelvara::testing
