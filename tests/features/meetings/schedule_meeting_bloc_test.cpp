// The scheduling holder on a fake clock against the local backend: the range it keeps, the
// checks before it sends, and the planned meeting CreateRoomV2 receives.
#include "protocol_fixture.h"

#include "features/meetings/state/schedule_meeting_bloc.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/meetings/meeting_repository.h"
#include "support/manual_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::schedule_meeting_event;
using models::DayOfWeek;
using models::ScheduleMeetingState;
const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

// Local times in a fixed year. Tests convert them with toUTC where the clock or the request needs
// it, so the expectations hold in any time zone of the machine.
QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute));
}

// Each test starts with the clock at 10:01 and the range already set. Events change the form, and
// the request the backend received shows what was really sent.
class ScheduleMeetingBlocTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        bloc = std::make_unique<meetings::ScheduleMeetingBloc>(
            protocol::CreateRoomUseCase(*m_repository));
        // The clock must be set before the range is initialised, since the offered half hour is
        // taken from it.
        clock.setWallTime(local(3, 1, 10, 1).toUTC());
        bloc->add(event::InitDateTimeRange{});
    }
    void TearDown() override
    {
        // The holder is reset by hand before the repository. Left to the destructors, the
        // repository would go first, as it is declared after the holder whose use case was built
        // over it.
        closeCalls();
        bloc.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    [[nodiscard]] const ScheduleMeetingState &state() const { return bloc->state(); }
    // Dereferences an optional, so it needs the range that InitDateTimeRange set.
    [[nodiscard]] models::DateTimeRange range() const { return *state().dateTimeRange; }

    void schedule(std::optional<QString> ownerEmail = std::nullopt)
    {
        // Earlier calls are forgotten so that a request found afterwards can only come from this
        // event. The times in the event are the same in each test; the all-day test shows that the
        // range held in the state decides what is sent.
        faults().forgetCalls();
        bloc->add(event::ScheduleMeeting{u"owner"_s, u"Plan"_s, u"10:30"_s, u"11:00"_s,
                                         models::MeetingRoomType::allOnScreen, u"About"_s,
                                         std::move(ownerEmail)});
    }
    // Schedules and waits for the holder's answer: the request the backend got, none without.
    std::optional<protocol::wire::CreateRoomV2Request>
    scheduled(std::optional<QString> ownerEmail = std::nullopt)
    {
        schedule(std::move(ownerEmail));
        // A form refused by the checks is not loading, so the wait ends at once and the lookup
        // below finds no call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isLoading(state().status); }, 10'000));
        const auto call = faults().last(createPath);
        if (!call)
            return std::nullopt;
        protocol::wire::CreateRoomV2Request request;
        request.ParseFromString(call->requestBytes);
        return request;
    }
    [[nodiscard]] bool startRefused() const
    {
        return state().startTimeFailure &&
               state().startTimeFailure->is<MeetingStartInPastFailure>();
    }

    ManualClock clock;
    std::unique_ptr<meetings::ScheduleMeetingBloc> bloc;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::MeetingRepository> m_repository;
};

TEST_F(ScheduleMeetingBlocTest, OpensOnTheNextHalfHourAndSendsThatHalfHour)
{
    EXPECT_EQ(range().start, local(3, 1, 10, 30));
    EXPECT_EQ(range().end, local(3, 1, 11, 0));
    const auto request = scheduled();
    ASSERT_TRUE(request.has_value());
    // The meeting travels in UTC, so the expected date and hour are converted in the same way.
    const QDateTime startUtc = local(3, 1, 10, 30).toUTC();
    EXPECT_EQ(request->planneddate().day(), startUtc.date().day());
    EXPECT_EQ(request->plannedtime().hours(), startUtc.time().hour());
    EXPECT_EQ(request->plannedtime().minutes(), startUtc.time().minute());
    EXPECT_EQ(request->plannedduration().seconds(), 1800);
    EXPECT_TRUE(request->permanent());
    EXPECT_EQ(request->title(), "Plan");
    EXPECT_TRUE(request->description().empty()); // the description field was never opened
    ASSERT_TRUE(std::holds_alternative<RequestSuccess>(state().status));
    ASSERT_NE(state().scheduledMeetingResult, nullptr);
    EXPECT_FALSE(state().scheduledMeetingResult->roomId.isEmpty());
}

TEST_F(ScheduleMeetingBlocTest, MovesTheOtherEndOfTheRangeAlong)
{
    // The range was 10:30 to 11:00, and the end follows the start to stay 30 minutes behind it. An
    // end of 10:45 then lies before the 11:00 start and pulls it back to 10:15, still later than
    // the clock's 10:01.
    bloc->add(event::StartTimeChange{u"11:00"_s});
    EXPECT_EQ(range().end, local(3, 1, 11, 30));
    bloc->add(event::EndTimeChange{u"10:45"_s});
    EXPECT_EQ(range().start, local(3, 1, 10, 15));
    EXPECT_EQ(range().end, local(3, 1, 10, 45));
    bloc->add(event::StartTimeChange{u"25:00"_s});
    EXPECT_TRUE(state().startTimeFailure->is<InvalidTimeFailure>());
    // Thirty minutes before 00:10 is 23:40 on the day before, which is past. The change is refused
    // as a whole, and the range stays as it was.
    bloc->add(event::EndTimeChange{u"00:10"_s}); // the start would fall on yesterday
    EXPECT_TRUE(state().endTimeFailure->is<MeetingStartInPastFailure>());
    EXPECT_EQ(range().end, local(3, 1, 10, 45));
}

TEST_F(ScheduleMeetingBlocTest, APastStartSendsNothing)
{
    bloc->add(event::StartTimeChange{u"09:00"_s});
    EXPECT_TRUE(startRefused());
    // Uses schedule and not scheduled, so that the status is read straight after the event,
    // without a wait that could hide a short loading state.
    schedule();
    EXPECT_FALSE(isLoading(state().status));
    EXPECT_FALSE(faults().last(createPath).has_value());
}

// The range can still go wrong after the start was checked: the end date or the end time moves
// only the end, and time passes while the form is open.
TEST_F(ScheduleMeetingBlocTest, TheRangeIsCheckedAgainBeforeItLeaves)
{
    bloc->add(event::ChangeEndDate{local(2, 28, 0, 0)}); // the end before the start
    EXPECT_FALSE(scheduled().has_value());
    EXPECT_TRUE(state().endTimeFailure->is<InvalidTimeFailure>());
    // A refusal by the checks is not a failed request: it shows at the time field and leaves the
    // status as it was.
    EXPECT_TRUE(std::holds_alternative<RequestInitial>(state().status));

    // Puts the end back after the start, so that the passing of time is the one thing left to
    // refuse.
    bloc->add(event::ChangeEndDate{local(3, 1, 0, 0)});
    clock.setWallTime(local(3, 1, 10, 40).toUTC()); // the start is gone by now
    EXPECT_FALSE(scheduled().has_value());
    EXPECT_TRUE(startRefused());
}

// A form opened in the first seconds of a half hour offers that half hour, and may send it.
TEST_F(ScheduleMeetingBlocTest, TheCurrentMinuteIsNotYetGone)
{
    // At 10:30:50 the offered start is 50 seconds old but in the same minute. Compared to the
    // second, the form would refuse the time it had just offered.
    clock.setWallTime(local(3, 1, 10, 30).addSecs(50).toUTC());
    bloc->add(event::InitDateTimeRange{});
    ASSERT_EQ(range().start, local(3, 1, 10, 30));
    EXPECT_TRUE(scheduled().has_value());
    EXPECT_FALSE(startRefused());
}

TEST_F(ScheduleMeetingBlocTest, AnAllDayMeetingSpansItsDaysWhole)
{
    bloc->add(event::ChangeStartDate{local(3, 5, 0, 0)});
    bloc->add(event::ChangeEndDate{local(3, 7, 0, 0)});
    bloc->add(event::ToggleIsAllDay{});
    const auto request = scheduled();
    ASSERT_TRUE(request.has_value());
    // From 5 March 00:00 to 7 March 23:59: 2 × 86,400 + 86,340 seconds.
    EXPECT_EQ(request->plannedduration().seconds(), 259'140); // 2 days 23:59
    const QDateTime startUtc = local(3, 5, 0, 0).toUTC();
    // Year and month are compared too, because local midnight may fall on another date in UTC: at
    // UTC+3 it is 21:00 on 4 March.
    EXPECT_EQ(request->planneddate().year(), startUtc.date().year());
    EXPECT_EQ(request->planneddate().month(), startUtc.date().month());
    EXPECT_EQ(request->planneddate().day(), startUtc.date().day());
    EXPECT_EQ(request->plannedtime().hours(), startUtc.time().hour());
    EXPECT_EQ(request->plannedtime().minutes(), startUtc.time().minute());
}

TEST_F(ScheduleMeetingBlocTest, RepeatsOnTheChosenDaysUntilTheStopDate)
{
    bloc->add(event::ToggleIsRepeated{});
    bloc->add(event::ToggleRepeatingDay{DayOfWeek::saturday});
    bloc->add(event::ToggleWeekdays{}); // not exactly the work days: becomes them
    EXPECT_EQ(state().repeatAt.size(), 5);
    EXPECT_FALSE(state().repeatAt.contains(DayOfWeek::saturday));
    // Now the set is exactly the five work days, so the same event clears it.
    bloc->add(event::ToggleWeekdays{});
    EXPECT_TRUE(state().repeatAt.isEmpty());
    bloc->add(event::ToggleRepeatingDay{DayOfWeek::sunday});
    bloc->add(event::ToggleRepeatingDay{DayOfWeek::monday});
    bloc->add(event::SetRepeatDuration{models::repeat_duration::Until{local(3, 3, 0, 0)}});
    bloc->add(event::ChangeStartDate{local(3, 10, 0, 0)}); // after the stop date: it follows
    const auto request = scheduled();
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(request->repeatat_size(), 2);
    // Sunday was chosen first, yet Monday is sent first: the days go out in week order and not in
    // the order of choice.
    EXPECT_EQ(request->repeatat(0), protocol::wire::MONDAY);
    EXPECT_EQ(request->repeatat(1), protocol::wire::SUNDAY);
    EXPECT_EQ(request->stoprepeatdate().day(), 10);
}

TEST_F(ScheduleMeetingBlocTest, EachEmailGoesOnceAndTheOwnerIsInvitedToo)
{
    bloc->add(event::AddEmail{u"b@x.io"_s});
    bloc->add(event::AddEmail{u"a@x.io"_s});
    bloc->add(event::AddEmail{u"b@x.io"_s});
    bloc->add(event::AddEmail{u"owner@x.io"_s});
    bloc->add(event::RemoveEmail{u"a@x.io"_s});
    EXPECT_EQ(bloc->emailsInOrder(), (QStringList{u"b@x.io"_s, u"owner@x.io"_s}));
    auto request = scheduled(u"owner@x.io"_s);
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(request->participantsemails_size(), 2);
    EXPECT_EQ(request->participantsemails(1), "owner@x.io");

    // With the owner off the list, the request still ends with that address; when it was on the
    // list, it was not added again.
    bloc->add(event::RemoveEmail{u"owner@x.io"_s});
    request = scheduled(u"owner@x.io"_s);
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(request->participantsemails_size(), 2);
    EXPECT_EQ(request->participantsemails(0), "b@x.io");
    EXPECT_EQ(request->participantsemails(1), "owner@x.io");
}

} // namespace
} // namespace kelvara::testing
