#include "models/meetings/meeting_details_values.h"
#include "models/meetings/room_list_values.h"
#include "models/room/room_prepare_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

const QDateTime kDay(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);

TEST(ScheduleValues, RepeatDurationsCompareByCaseAndDate)
{
    EXPECT_EQ(RepeatDuration(repeat_duration::Always{}), RepeatDuration(repeat_duration::Always{}));
    EXPECT_EQ(RepeatDuration(repeat_duration::Until{kDay}),
              RepeatDuration(repeat_duration::Until{kDay}));
    EXPECT_NE(RepeatDuration(repeat_duration::Until{kDay}),
              RepeatDuration(repeat_duration::Until{kDay.addDays(1)}));
    EXPECT_NE(RepeatDuration(repeat_duration::Always{}),
              RepeatDuration(repeat_duration::Until{kDay}));
}

TEST(ScheduleValues, EmailSetsIgnoreOrderAndCopiesClearOnlyWhatIsGiven)
{
    ScheduleMeetingState a;
    a.participantsEmails = {u"a@x"_s, u"b@x"_s};
    a.dateTimeRange = DateTimeRange{kDay, kDay.addSecs(3600)};
    ScheduleMeetingState b = a;
    b.participantsEmails = {u"b@x"_s, u"a@x"_s};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(copyWith(a, &ScheduleMeetingState::dateTimeRange, std::nullopt).dateTimeRange,
              std::nullopt);
    EXPECT_EQ(copyWith(a, &ScheduleMeetingState::hasDescription, true).dateTimeRange,
              a.dateTimeRange);
}

TEST(ScheduleValues, PlannedMeetingResultComparesByIdentity)
{
    ScheduleMeetingState a;
    a.scheduledMeetingResult = std::make_shared<ScheduledMeetingResult>();
    ScheduleMeetingState b = a;
    EXPECT_EQ(a, b);
    b.scheduledMeetingResult = std::make_shared<ScheduledMeetingResult>();
    EXPECT_NE(a, b);
}

TEST(ScheduleValues, TextForms)
{
    EXPECT_EQ(toText(ScheduleModel{}),
              u"ScheduleModel(startTime: , endTime: , startDate: , endDate: , isAllDay: false, "
              u"isRepeating: false, repeatAt: {}, repeatDuration: RepeatDuration.always(), "
              u"untilDate: null)"_s);
    EXPECT_EQ(toText(ScheduleMeetingEvent{schedule_meeting_event::ChangeScheduleMeetingType{
                  ScheduleMeetingType::private_}}),
              u"ScheduleMeetingEvent.changeScheduleMeetingType(scheduleMeetingType: "
              u"ScheduleMeetingType.private)"_s);
    EXPECT_TRUE(toText(ScheduleMeetingState{}).contains(u"meetingDays: [], repeatAt: {}"_s));
}

TEST(MeetingDetailsValues, EventsWithEqualFieldsAreEqual)
{
    const MeetingDetailsEvent a = meeting_details_event::FetchRoomSessions{u"r"_s, 0, 30, kDay};
    EXPECT_EQ(a,
              MeetingDetailsEvent(meeting_details_event::FetchRoomSessions{u"r"_s, 0, 30, kDay}));
    EXPECT_NE(a, MeetingDetailsEvent(
                     meeting_details_event::FetchRoomSessions{u"r"_s, 0, 30, std::nullopt}));
    EXPECT_EQ(toText(MeetingDetailsEvent{meeting_details_event::FetchRoomRecords{u"r"_s, {}}}),
              u"MeetingDetailsEvent.fetchRoomRecords(roomId: r, roomSid: )"_s);
}

TEST(RoomPrepareValues, HandlesCompareByIdentityAndStatesByField)
{
    const auto payload = std::make_shared<RoomConnectInfoPayload>(
        RoomConnectInfoPayload{u"r1"_s, u"Kelvara"_s, std::nullopt, std::nullopt});
    const RoomPrepareEvent connect = room_prepare_event::ConnectToRoom{payload, true, false};
    EXPECT_EQ(connect, RoomPrepareEvent(room_prepare_event::ConnectToRoom{payload, true, false}));
    EXPECT_NE(connect, RoomPrepareEvent(room_prepare_event::ConnectToRoom{
                           std::make_shared<RoomConnectInfoPayload>(*payload), true, false}));
    EXPECT_EQ(
        toText(RoomPrepareEvent{
            room_prepare_event::ChangeCameraDevice{platform::media::CameraPosition::Back, {}}}),
        u"RoomPrepareEvent.changeCameraDevice(cameraPosition: CameraPosition.back, deviceId: )"_s);
    RoomPrepareState withType;
    withType.roomType = models::RoomType::unspecified;
    EXPECT_NE(RoomPrepareState{}, withType);
}

TEST(VirtualBackgroundValues, UploadingIdsAreASetAndOptionsDifferByCase)
{
    VirtualBackgroundState a;
    a.uploadingFileIds = {1, 2};
    VirtualBackgroundState b;
    b.uploadingFileIds = {2, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(
        VirtualBackgroundEvent(virtual_background_event::SelectOption{core::BackgroundNone{0}}),
        VirtualBackgroundEvent(virtual_background_event::SelectOption{core::BackgroundBlur{0}}));
}

TEST(RoomCreateValues, RequestsCompareByIdentityAndPrintOneFieldPerLine)
{
    auto params = std::make_shared<models::CreateRoomParams>();
    params->roomName = u"Daily"_s;
    params->plannedTime = QTime(9, 5);
    const RoomCreateEvent create = room_create_event::CreateRoom{{params}};
    EXPECT_EQ(create, RoomCreateEvent(room_create_event::CreateRoom{{params}}));
    EXPECT_NE(create, RoomCreateEvent(room_create_event::CreateRoom{
                          {std::make_shared<models::CreateRoomParams>(*params)}}));
    const QString text = toText(create);
    EXPECT_TRUE(
        text.startsWith(u"RoomCreateEvent.createRoom(createRoomParams: CreateRoomParams(\n"
                        u"  userName: ,\n  ownerId: ,\n  roomId: ,\n  roomName: Daily,\n"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"\n  plannedTime: 9:5,\n"_s));
    EXPECT_TRUE(text.endsWith(u"  participantsEmails: null,\n)\n)"_s));
}

TEST(RoomListValues, RoomsAlwaysPrintEmptyAndPagesAdvanceByIndex)
{
    EXPECT_TRUE(toText(RoomListState{}).endsWith(u"failure: null, rooms: [])"_s));
    const Pagination second = nextPage(Pagination{});
    EXPECT_EQ(second, (Pagination{0, 20, 1}));
    EXPECT_NE(second, Pagination{});
}

TEST(UniqueLinkValues, TimesCompareByHourAndMinuteAndSelectionsByWhatIsGiven)
{
    using unique_links_event::SetLinkExpiredTime;
    EXPECT_EQ(UniqueLinksBlocEvent(SetLinkExpiredTime{QTime(10, 30)}),
              UniqueLinksBlocEvent(SetLinkExpiredTime{QTime(10, 30)}));
    EXPECT_NE(UniqueLinksBlocEvent(SetLinkExpiredTime{QTime(10, 30)}),
              UniqueLinksBlocEvent(SetLinkExpiredTime{QTime(10, 31)}));
    const UniqueLinkEntity link{u"https://k.test/room/1"_s, kDay};
    EXPECT_NE(UniqueLinksBlocEvent(unique_links_event::SelectInvite{std::nullopt, true}),
              UniqueLinksBlocEvent(unique_links_event::SelectInvite{link, std::nullopt}));
}

} // namespace
