/*
 * Holds the state of a form for planning a meeting and turns it into one create request. The
 * constructor binds each form event to a handler that copies the current state, changes the copy
 * and publishes it, with a failed time check stored beside the range. While no range is set, the
 * time and date handlers store none. Scheduling tests the typed times, then the range as a whole,
 * and only then builds the parameters and awaits the server. The e-mails are kept twice, as a set
 * in the state and as an ordered list in the bloc, so adding and removing must change both.
 */
#include "features/meetings/state/schedule_meeting_bloc.h"

#include "base/time/wall_clock.h"
#include "base/values/copy_with.h"
#include "features/meetings/domain/schedule_times.h"

#include <algorithm>

namespace kelvara::meetings {

namespace event = models::schedule_meeting_event;
using State = models::ScheduleMeetingState;
using models::DateTimeRange;

namespace {

QDateTime localNow()
{
    return wallClockNow().toLocalTime();
}

// `at` moved by a default meeting's length, forwards or (`times` -1) back.
QDateTime byMeetingLength(const QDateTime &at, int times = 1)
{
    return at.addSecs(times * std::chrono::seconds(kDefaultMeetingLength).count());
}

const QSet<models::DayOfWeek> &workDays()
{
    using enum models::DayOfWeek;
    static const QSet<models::DayOfWeek> days{monday, tuesday, wednesday, thursday, friday};
    return days;
}

// The switch has no default, so a compiler can warn when a new meeting type lacks a case; until it
// gets one, such a type ends up as free, like standard.
models::RoomPrivacy privacyOf(models::ScheduleMeetingType type)
{
    switch (type) {
    case models::ScheduleMeetingType::private_:
        return models::RoomPrivacy::zqAuthInvites;
    case models::ScheduleMeetingType::zqAuthOnly:
        return models::RoomPrivacy::zqAuth;
    case models::ScheduleMeetingType::standard:
        break;
    }
    return models::RoomPrivacy::free;
}

// The range the meeting is planned for: an all-day meeting spans its days whole.
DateTimeRange plannedRange(const State &state)
{
    // Needs a range: onScheduleMeeting returns before this call when the state has none.
    const DateTimeRange &range = *state.dateTimeRange;
    if (!state.isAllDay)
        return range;
    // Equal dates still give a valid range: a single day runs from 00:00 to 23:59, so the end
    // stays after the start.
    return {QDateTime(range.start.date(), QTime(0, 0)), QDateTime(range.end.date(), QTime(23, 59))};
}

// The later edits of the end move only the end, so the range is checked as a whole before it
// leaves: a start already gone or an end not after the start would go out as a past meeting or
// a negative length. Starts are whole minutes, so the current minute has not gone yet: a form
// opened at 10:30:20 offers 10:30.
std::optional<State> refusedRange(const State &state, const DateTimeRange &range)
{
    // Read once, so the date and the minute compared below belong to the same instant.
    const QDateTime now = localNow();
    const QDateTime thisMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    // An all-day meeting is compared by date alone. Its range starts at 00:00, so a comparison by
    // time would refuse a meeting planned for today.
    const bool startGone =
        state.isAllDay ? range.start.date() < now.date() : range.start < thisMinute;
    if (startGone)
        return copyWith(state, &State::startTimeFailure, Failure(MeetingStartInPastFailure{}));
    // An end equal to the start is refused too, as it would give a duration of zero.
    if (range.end <= range.start)
        return copyWith(state, &State::endTimeFailure, Failure(InvalidTimeFailure{}));
    return std::nullopt;
}

models::CreateRoomParams paramsFor(const State &state, const DateTimeRange &range,
                                   const event::ScheduleMeeting &request, QStringList emails)
{
    models::CreateRoomParams params;
    params.roomName = request.roomName;
    params.isPermanent = true;
    params.hasWaitingRoom = state.hasWaitingRoom;
    // Whatever is not allOnScreen goes out as a webinar. A broadcast does too, and is told apart
    // by broadcastEnabled below.
    params.roomType = request.roomType == models::MeetingRoomType::allOnScreen
                          ? models::RoomType::allOnScreen
                          : models::RoomType::webinar;
    params.roomPrivacy = privacyOf(state.scheduleMeetingType);
    params.recordAutostart = false;
    if (state.hasDescription)
        params.description = request.description;
    // Date and time must both come from the UTC value, because the conversion can change the day:
    // 01:30 on 5 May at UTC+3 is 22:30 on 4 May.
    const QDateTime startUtc = range.start.toUTC();
    params.plannedDate = startUtc;
    params.plannedTime = QTime(startUtc.time().hour(), startUtc.time().minute());
    // Measured between two instants, so the time zone does not matter: 10:30 to 11:00 gives
    // 1,800,000 ms.
    params.plannedDuration =
        std::chrono::milliseconds(range.start.msecsTo(range.end)); // whole minutes
    if (state.isRepeated) {
        // A QSet has no dependable order, so the days are copied to a list and sorted by
        // enumerator value. The same choice then gives the same request.
        QList<models::DayOfWeek> days(state.repeatAt.begin(), state.repeatAt.end());
        std::ranges::sort(days);
        params.repeatAt = days;
        if (const auto *until = std::get_if<models::repeat_duration::Until>(&state.repeatDuration))
            params.stopRepeatDate = until->date;
    }
    params.broadcastEnabled = request.roomType == models::MeetingRoomType::broadcast;
    // The owner goes last, and only if the exact same text is not listed yet. The list is this
    // function's own copy, so neither the form nor m_emailOrder gains the address.
    if (request.ownerEmail && !emails.contains(*request.ownerEmail))
        emails.append(*request.ownerEmail);
    params.participantsEmails = emails;
    return params;
}

} // namespace

ScheduleMeetingBloc::ScheduleMeetingBloc(protocol::CreateRoomUseCase createRoom, QObject *parent)
    : StateHolder(State{}, parent)
    , m_createRoom(createRoom)
{
    on<event::InitDateTimeRange>([this](const event::InitDateTimeRange &) {
        const QDateTime start = roundUpToHalfHour(localNow());
        publish(copyWith(state(), &State::dateTimeRange,
                         std::optional(DateTimeRange{start, byMeetingLength(start)})));
    });
    on<event::StartTimeChange>(&ScheduleMeetingBloc::onStartTimeChange);
    on<event::EndTimeChange>(&ScheduleMeetingBloc::onEndTimeChange);
    on<event::ChangeStartDate>(&ScheduleMeetingBloc::onChangeStartDate);
    on<event::ChangeEndDate>(&ScheduleMeetingBloc::onChangeEndDate);
    on<event::ToggleIsAllDay>([this](const event::ToggleIsAllDay &) {
        State next = copyWith(state(), &State::isAllDay, !state().isAllDay);
        // Typed times do not count for an all-day meeting, so their failures go. A start failure
        // left standing could make onScheduleMeeting return at once. Switching back keeps the
        // range as it was.
        if (next.isAllDay) {
            next.startTimeFailure.reset();
            next.endTimeFailure.reset();
        }
        publish(std::move(next));
    });
    on<event::ToggleIsRepeated>([this](const event::ToggleIsRepeated &) {
        publish(copyWith(state(), &State::isRepeated, !state().isRepeated));
    });
    on<event::ToggleWeekdays>([this](const event::ToggleWeekdays &) {
        // Only an exact match with the five work days clears the selection. Monday to Saturday, or
        // Monday alone, is replaced by the five.
        const bool onlyWorkDays = state().repeatAt == workDays();
        publish(copyWith(state(), &State::repeatAt,
                         onlyWorkDays ? QSet<models::DayOfWeek>() : workDays()));
    });
    on<event::ToggleRepeatingDay>([this](const event::ToggleRepeatingDay &e) {
        QSet<models::DayOfWeek> days = state().repeatAt;
        // remove() tells whether the day was in the set, so one lookup decides between taking it
        // out and putting it in.
        if (!days.remove(e.day))
            days.insert(e.day);
        publish(copyWith(state(), &State::repeatAt, std::move(days)));
    });
    on<event::SetRepeatDuration>([this](const event::SetRepeatDuration &e) {
        publish(copyWith(state(), &State::repeatDuration, e.repeatDuration));
    });
    on<event::ChangeScheduleMeetingType>([this](const event::ChangeScheduleMeetingType &e) {
        publish(copyWith(state(), &State::scheduleMeetingType, e.scheduleMeetingType));
    });
    on<event::ToggleWaitingRoom>([this](const event::ToggleWaitingRoom &) {
        publish(copyWith(state(), &State::hasWaitingRoom, !state().hasWaitingRoom));
    });
    on<event::AddDescription>([this](const event::AddDescription &) {
        publish(copyWith(state(), &State::hasDescription, true));
    });
    on<event::AddEmail>(&ScheduleMeetingBloc::onAddEmail);
    on<event::RemoveEmail>(&ScheduleMeetingBloc::onRemoveEmail);
    // Droppable, so a second press while the first request is awaited does not create the meeting
    // twice.
    on<event::ScheduleMeeting>(&ScheduleMeetingBloc::onScheduleMeeting, HandlerPolicy::Droppable);
}

// Puts the typed time on the start's present date. The end stays unless the new start reaches or
// passes it, and then moves to one default length after the start. Text that cannot be parsed
// leaves the range untouched and sets InvalidTimeFailure.
void ScheduleMeetingBloc::onStartTimeChange(const event::StartTimeChange &e)
{
    State cleared = state();
    cleared.startTimeFailure.reset();
    // The old failure is withdrawn before the new text is judged. This is also the final state
    // when the time parses but there is no range to change.
    publish(cleared);
    const std::optional<QTime> time = parseTimeOfDay(e.text);
    if (!time) {
        publish(copyWith(cleared, &State::startTimeFailure, Failure(InvalidTimeFailure{})));
        return;
    }
    if (!cleared.dateTimeRange)
        return;
    const QDateTime start = combineDateAndTime(cleared.dateTimeRange->start.date(), *time);
    QDateTime end = cleared.dateTimeRange->end;
    if (start >= end)
        end = byMeetingLength(start);
    // A start in the past is stored all the same, together with its failure. While that failure
    // stands, onScheduleMeeting stops at its first check.
    State next = copyWith(cleared, &State::dateTimeRange, std::optional(DateTimeRange{start, end}));
    if (start < localNow())
        next.startTimeFailure = Failure(MeetingStartInPastFailure{});
    publish(std::move(next));
}

void ScheduleMeetingBloc::onEndTimeChange(const event::EndTimeChange &e)
{
    State cleared = state();
    cleared.endTimeFailure.reset();
    publish(cleared);
    const std::optional<QTime> time = parseTimeOfDay(e.text);
    if (!time) {
        publish(copyWith(cleared, &State::endTimeFailure, Failure(InvalidTimeFailure{})));
        return;
    }
    if (!cleared.dateTimeRange)
        return;
    const QDateTime end = combineDateAndTime(cleared.dateTimeRange->end.date(), *time);
    QDateTime start = cleared.dateTimeRange->start;
    // Here the start gives way: it moves to one default length before the new end. If that lands
    // on yesterday, the edit is refused and the range stays. With a length of 30 minutes, for
    // instance, an end of 00:10 today would need a start at 23:40 yesterday. A start that has
    // passed earlier today is left to refusedRange.
    if (start >= end) {
        start = byMeetingLength(end, -1);
        if (start.date() == localNow().addDays(-1).date()) {
            publish(
                copyWith(cleared, &State::endTimeFailure, Failure(MeetingStartInPastFailure{})));
            return;
        }
    }
    publish(copyWith(cleared, &State::dateTimeRange, std::optional(DateTimeRange{start, end})));
}

void ScheduleMeetingBloc::onChangeStartDate(const event::ChangeStartDate &e)
{
    if (!state().dateTimeRange)
        return;
    const DateTimeRange &range = *state().dateTimeRange;
    const QDateTime start = combineDateAndTime(e.dateTime.date(), range.start.time());
    QDateTime end = range.end;
    // A start still to come takes the end along at the default length, so a meeting moved to next
    // week does not keep an end in this one. A length chosen earlier is not kept.
    if (start > localNow() || start > end)
        end = byMeetingLength(start);
    State next = copyWith(state(), &State::dateTimeRange, std::optional(DateTimeRange{start, end}));
    // A repetition must not stop before the first meeting, so an earlier Until moves up to the new
    // start. The pointer looks into next.repeatDuration and must not be used after the assignment.
    if (const auto *until = std::get_if<models::repeat_duration::Until>(&next.repeatDuration);
        until && until->date < start)
        next.repeatDuration = models::repeat_duration::Until{start};
    publish(std::move(next));
}

void ScheduleMeetingBloc::onChangeEndDate(const event::ChangeEndDate &e)
{
    if (!state().dateTimeRange)
        return;
    const DateTimeRange &range = *state().dateTimeRange;
    // Stored without a check: an end date before the start stays in the state until refusedRange
    // turns it down on scheduling.
    publish(copyWith(state(), &State::dateTimeRange,
                     std::optional(DateTimeRange{
                         range.start, combineDateAndTime(e.dateTime.date(), range.end.time())})));
}

void ScheduleMeetingBloc::onAddEmail(const event::AddEmail &e)
{
    // A duplicate must not reach the list, or the address would go out twice while the set holds
    // it once.
    if (state().participantsEmails.contains(e.email))
        return;
    m_emailOrder.append(e.email);
    QSet<QString> emails = state().participantsEmails;
    emails.insert(e.email);
    publish(copyWith(state(), &State::participantsEmails, std::move(emails)));
}

void ScheduleMeetingBloc::onRemoveEmail(const event::RemoveEmail &e)
{
    m_emailOrder.removeAll(e.email);
    QSet<QString> emails = state().participantsEmails;
    emails.remove(e.email);
    publish(copyWith(state(), &State::participantsEmails, std::move(emails)));
}

QCoro::Task<> ScheduleMeetingBloc::onScheduleMeeting(const event::ScheduleMeeting &request,
                                                     Emitter emit)
{
    // Only a start known to be past stops here, without a new state. InvalidTimeFailure does not,
    // because the texts are parsed afresh below.
    if (state().startTimeFailure && state().startTimeFailure->is<MeetingStartInPastFailure>())
        co_return;
    State loading = state();
    loading.status = RequestLoading{};
    loading.startTimeFailure.reset();
    loading.endTimeFailure.reset();
    emit(loading);
    // The typed texts are only tested here; the times that are sent come from dateTimeRange. An
    // all-day meeting skips the test because plannedRange ignores its clock times.
    if (!loading.isAllDay) {
        State checked = loading;
        if (!parseTimeOfDay(request.startTime))
            checked.startTimeFailure = Failure(InvalidTimeFailure{});
        if (!parseTimeOfDay(request.endTime))
            checked.endTimeFailure = Failure(InvalidTimeFailure{});
        if (checked.startTimeFailure || checked.endTimeFailure) {
            // The failures go out first, then the status alone returns to initial, so the form
            // does not stay in loading.
            emit(checked);
            emit(copyWith(checked, &State::status, RequestStatus(RequestInitial{})));
            co_return;
        }
    }
    if (!loading.dateTimeRange) {
        emit(copyWith(loading, &State::status, RequestStatus(RequestInitial{})));
        co_return;
    }
    const DateTimeRange range = plannedRange(loading);
    if (auto refused = refusedRange(loading, range)) {
        refused->status = RequestInitial{};
        emit(*std::move(refused));
        co_return;
    }
    auto creating = m_createRoom.call(paramsFor(loading, range, request, m_emailOrder));
    const FailureOr<QString> created = co_await creating;
    // Must be asked after the wait and before the state is touched again, as the bloc may have
    // finished meanwhile.
    if (emit.isDone())
        co_return;
    if (!created) {
        // Built on the current state and not on `loading`, which would undo edits made during the
        // wait.
        emit(copyWith(emit.state(), &State::status, RequestStatus(RequestFailure{})));
        co_return;
    }
    emit(copyWith(emit.state(), &State::status, RequestStatus(RequestSuccess{}),
                  &State::scheduledMeetingResult,
                  std::make_shared<models::ScheduledMeetingResult>(
                      models::ScheduledMeetingResult{request.roomName, range, *created})));
}

} // namespace kelvara::meetings
