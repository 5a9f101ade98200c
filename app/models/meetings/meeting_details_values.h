#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/history/history_entities.h"
#include "models/records/day_of_week.h"
#include "models/records/room_record_models.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// Events and states of the meeting-details screen and of the form that plans a meeting.
namespace kelvara::models {

namespace meeting_details_event {

struct FetchRoomSessions {
    QString roomId;
    int skip = 0;
    int limit = 10; // 30 when a day is given
    std::optional<QDateTime> date;
};
KELVARA_CASE(FetchRoomSessions, "MeetingDetailsEvent", "fetchRoomSessions", roomId, skip, limit,
             date);

struct FetchRoomSessionParticipants {
    int skip = 0;
    int limit = 6;
};
KELVARA_CASE(FetchRoomSessionParticipants, "MeetingDetailsEvent", "fetchRoomSessionParticipants",
             skip, limit);

struct FetchRoomRecords {
    QString roomId;
    QString roomSid; // empty when unknown
};
KELVARA_CASE(FetchRoomRecords, "MeetingDetailsEvent", "fetchRoomRecords", roomId, roomSid);

struct FetchRoomSessionAllParticipants {};
KELVARA_CASE(FetchRoomSessionAllParticipants, "MeetingDetailsEvent",
             "fetchRoomSessionAllParticipants");

struct SelectSession {
    RoomSessionEntity session;
};
KELVARA_CASE(SelectSession, "MeetingDetailsEvent", "selectSession", session);

struct SearchParticipants {
    QString search;
};
KELVARA_CASE(SearchParticipants, "MeetingDetailsEvent", "searchParticipants", search);

struct FilterSessionsByDate {
    std::optional<QDateTime> dateTime;
};
KELVARA_CASE(FilterSessionsByDate, "MeetingDetailsEvent", "filterSessionsByDate", dateTime);

struct ToggleHideAllRoomParticipants {};
KELVARA_CASE(ToggleHideAllRoomParticipants, "MeetingDetailsEvent", "toggleHideAllRoomParticipants");

} // namespace meeting_details_event

using MeetingDetailsEvent = std::variant<
    meeting_details_event::FetchRoomSessions, meeting_details_event::FetchRoomSessionParticipants,
    meeting_details_event::FetchRoomRecords, meeting_details_event::FetchRoomSessionAllParticipants,
    meeting_details_event::SelectSession, meeting_details_event::SearchParticipants,
    meeting_details_event::FilterSessionsByDate,
    meeting_details_event::ToggleHideAllRoomParticipants>;

// Participant counts per device type; no reply of this version fills it.
struct DeviceTypeCounts {
    QMap<QString, int> countByDeviceType;
};
KELVARA_FIELDS(DeviceTypeCounts, countByDeviceType);

struct MeetingDetailsState {
    RequestStatus status = RequestInitial{};
    RequestStatus roomSessionsStatus = RequestInitial{};
    RequestStatus participantsStatus = RequestInitial{};
    RequestStatus participantsSearchStatus = RequestInitial{};
    RequestStatus loadAllParticipantsStatus = RequestInitial{};
    RequestStatus deleteRoomStatus = RequestInitial{};
    RequestStatus roomRecordsStatus = RequestInitial{};
    RoomSessionsPageEntity roomSessions;
    models::RoomRecordsEntity roomRecords;
    bool hideTotalParticipants = true;
    RoomParticipantsPageEntity roomParticipants;
    std::optional<RoomSessionEntity> selectedSession;
    std::optional<DeviceTypeCounts> deviceTypeCounts;
    std::optional<QDateTime> selectedFilterDate;
};
KELVARA_FIELDS(MeetingDetailsState, status, roomSessionsStatus, participantsStatus,
               participantsSearchStatus, loadAllParticipantsStatus, deleteRoomStatus,
               roomRecordsStatus, roomSessions, roomRecords, hideTotalParticipants,
               roomParticipants, selectedSession, deviceTypeCounts, selectedFilterDate);

// The kinds of meeting the create and plan forms offer; prints as "RoomType." and the kind
// (the name RoomType here is the wire enumeration's).
enum class MeetingRoomType { allOnScreen, broadcast, webinar };
KELVARA_ENUM_AS(MeetingRoomType, "RoomType", allOnScreen, broadcast, webinar);

enum class ScheduleMeetingType { standard, private_, zqAuthOnly };
KELVARA_ENUM(ScheduleMeetingType, standard, private_, zqAuthOnly);

using models::DayOfWeek;

namespace repeat_duration {

struct Always {};
KELVARA_CASE(Always, "RepeatDuration", "always");

struct Until {
    QDateTime date; // the last day
};
KELVARA_CASE(Until, "RepeatDuration", "until", date);

} // namespace repeat_duration

using RepeatDuration = std::variant<repeat_duration::Always, repeat_duration::Until>;

struct ScheduleModel {
    QString startTime;
    QString endTime;
    QString startDate;
    QString endDate;
    bool isAllDay = false;
    bool isRepeating = false;
    QSet<DayOfWeek> repeatAt;
    RepeatDuration repeatDuration = repeat_duration::Always{};
    std::optional<QDateTime> untilDate;
};
KELVARA_FIELDS(ScheduleModel, startTime, endTime, startDate, endDate, isAllDay, isRepeating,
               repeatAt, repeatDuration, untilDate);

struct DateTimeRange {
    QDateTime start;
    QDateTime end;
};
KELVARA_FIELDS(DateTimeRange, start, end);

// What the server planned: kept as a handle, it compares by identity.
struct ScheduledMeetingResult {
    QString title;
    DateTimeRange range;
    QString roomId;
};
KELVARA_FIELDS(ScheduledMeetingResult, title, range, roomId);

namespace schedule_meeting_event {

struct ScheduleMeeting {
    QString ownerId; // empty when unknown
    QString roomName;
    QString startTime;
    QString endTime;
    MeetingRoomType roomType = MeetingRoomType::allOnScreen;
    QString description;
    std::optional<QString> ownerEmail;
};
KELVARA_CASE(ScheduleMeeting, "ScheduleMeetingEvent", "scheduleMeeting", ownerId, roomName,
             startTime, endTime, roomType, description, ownerEmail);

struct AddDescription {};
KELVARA_CASE(AddDescription, "ScheduleMeetingEvent", "addDescription");
struct SetRepeatDuration {
    RepeatDuration repeatDuration{};
};
KELVARA_CASE(SetRepeatDuration, "ScheduleMeetingEvent", "setRepeatDurationEvent", repeatDuration);
struct ToggleWaitingRoom {};
KELVARA_CASE(ToggleWaitingRoom, "ScheduleMeetingEvent", "toggleWaitingRoom");
struct ChangeScheduleMeetingType {
    ScheduleMeetingType scheduleMeetingType{};
};
KELVARA_CASE(ChangeScheduleMeetingType, "ScheduleMeetingEvent", "changeScheduleMeetingType",
             scheduleMeetingType);
struct ToggleIsRepeated {};
KELVARA_CASE(ToggleIsRepeated, "ScheduleMeetingEvent", "toggleIsRepeated");
struct ToggleIsAllDay {};
KELVARA_CASE(ToggleIsAllDay, "ScheduleMeetingEvent", "toggleIsAllDay");
struct ToggleWeekdays {};
KELVARA_CASE(ToggleWeekdays, "ScheduleMeetingEvent", "toggleWeekdays");
struct ToggleRepeatingDay {
    DayOfWeek day{};
};
KELVARA_CASE(ToggleRepeatingDay, "ScheduleMeetingEvent", "toggleRepeatingDay", day);
struct ChangeStartDate {
    QDateTime dateTime{};
};
KELVARA_CASE(ChangeStartDate, "ScheduleMeetingEvent", "changeStartDate", dateTime);
struct InitDateTimeRange {};
KELVARA_CASE(InitDateTimeRange, "ScheduleMeetingEvent", "initDateTimeRange");
struct ChangeEndDate {
    QDateTime dateTime{};
};
KELVARA_CASE(ChangeEndDate, "ScheduleMeetingEvent", "changeEndDate", dateTime);
struct StartTimeChange {
    QString text{};
};
KELVARA_CASE(StartTimeChange, "ScheduleMeetingEvent", "startTimeChange", text);
struct EndTimeChange {
    QString text{};
};
KELVARA_CASE(EndTimeChange, "ScheduleMeetingEvent", "endTimeChange", text);
struct AddEmail {
    QString email{};
};
KELVARA_CASE(AddEmail, "ScheduleMeetingEvent", "addEmail", email);
struct RemoveEmail {
    QString email{};
};
KELVARA_CASE(RemoveEmail, "ScheduleMeetingEvent", "removeEmail", email);

} // namespace schedule_meeting_event

using ScheduleMeetingEvent = std::variant<
    schedule_meeting_event::ScheduleMeeting, schedule_meeting_event::AddDescription,
    schedule_meeting_event::SetRepeatDuration, schedule_meeting_event::ToggleWaitingRoom,
    schedule_meeting_event::ChangeScheduleMeetingType, schedule_meeting_event::ToggleIsRepeated,
    schedule_meeting_event::ToggleIsAllDay, schedule_meeting_event::ToggleWeekdays,
    schedule_meeting_event::ToggleRepeatingDay, schedule_meeting_event::ChangeStartDate,
    schedule_meeting_event::InitDateTimeRange, schedule_meeting_event::ChangeEndDate,
    schedule_meeting_event::StartTimeChange, schedule_meeting_event::EndTimeChange,
    schedule_meeting_event::AddEmail, schedule_meeting_event::RemoveEmail>;

struct ScheduleMeetingState {
    RequestStatus status = RequestInitial{};
    QSet<QString> participantsEmails;
    bool hasDescription = false;
    bool hasWaitingRoom = false;
    bool isRepeated = false;
    bool isAllDay = false;
    ScheduleMeetingType scheduleMeetingType = ScheduleMeetingType::standard;
    QString meetingId;
    QStringList meetingDays;
    QSet<DayOfWeek> repeatAt;
    std::optional<DateTimeRange> dateTimeRange;
    RepeatDuration repeatDuration = repeat_duration::Always{};
    ScheduleModel scheduleModel;
    std::shared_ptr<ScheduledMeetingResult> scheduledMeetingResult;
    std::optional<Failure> startTimeFailure;
    std::optional<Failure> endTimeFailure;
};
KELVARA_FIELDS(ScheduleMeetingState, status, participantsEmails, hasDescription, hasWaitingRoom,
               isRepeated, isAllDay, scheduleMeetingType, meetingId, meetingDays, repeatAt,
               dateTimeRange, repeatDuration, scheduleModel, scheduledMeetingResult,
               startTimeFailure, endTimeFailure);

} // namespace kelvara::models
