/*
 * Builds the lines shown for a room's sessions, recordings and participants, with words from the
 * text sets passed in. Dates and times are turned into local time before they are formatted or
 * compared, so a day is the one on the viewer's calendar. What tells a running session from a
 * finished one is the missing duration, not the missing end. A finished session's length is worded
 * by meetingDurationText.
 */
#include "features/meetings/domain/session_texts.h"

#include "features/meetings/domain/meeting_card_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

QString hm(const QDateTime &value)
{
    return value.toLocalTime().toString(u"HH:mm"_s);
}

QString dmy(const QDateTime &value)
{
    return value.toLocalTime().toString(u"dd.MM.yyyy"_s);
}

} // namespace

QString lastCallText(const models::RoomSessionEntity &session, const QDateTime &now,
                     const MeetingDetailsTexts &texts)
{
    const auto &start = session.startTs;
    const auto &end = session.endTs;
    if (!session.duration && start)
        return texts.lastCallRunning + hm(*start);
    // Also reached by a session with neither duration nor start; without both times there is no
    // line.
    if (!start || !end)
        return {};
    // The start alone decides the day. A call from 23:50 yesterday to 00:20 today counts as
    // yesterday's, and its end is shown by time only.
    const QDate day = start->toLocalTime().date();
    const QDateTime localNow = now.toLocalTime();
    if (day == localNow.date())
        return texts.lastCallToday + hm(*start) + texts.lastCallUntil + hm(*end);
    // Compares dates, not the time passed: at 09:00 a call begun at 08:00 the day before is
    // yesterday's, though 25 hours have gone by.
    if (day == localNow.addSecs(-24LL * 3600).date())
        return texts.lastCallYesterday + hm(*start) + texts.lastCallUntil + hm(*end);
    return texts.lastCallEarlier + dmy(*start) + texts.lastCallAt + hm(*start) +
           texts.lastCallUntil + dmy(*end) + texts.lastCallAt + hm(*end);
}

SessionCardLines sessionCardLines(const models::RoomSessionEntity &session,
                                  const MeetingDetailsTexts &details,
                                  const MeetingListsTexts &lists, const LocalizedTexts &counts)
{
    const auto &start = session.startTs;
    // A running session's day is the local one too: a start just after midnight is today's.
    if (!session.duration)
        return {details.inProgress,
                details.startedIn + u": "_s + (start ? dmy(*start) : QString())};
    // The duration is present from here on, and is passed on in milliseconds: 5,400,000 gives 1
    // hour and 30 minutes. Without a start the first line ends after the colon and blank.
    return {details.wasHeld + u": "_s +
                (start ? start->toLocalTime().toString(u"dd.MM.yyyy, HH:mm"_s) : QString()),
            meetingDurationText(*session.duration, lists, counts)};
}

QString recordingTimesText(const models::RoomRecordModel &record)
{
    // One missing or invalid end empties the whole text, so no half range such as "10:00–" is
    // shown.
    if (!record.startTs || !record.endTs || !record.startTs->isValid() || !record.endTs->isValid())
        return {};
    return hm(*record.startTs) + u"\u2013"_s + hm(*record.endTs);
}

int sessionCardsPerPage(int width)
{
    // Widths up to 939 give 2 cards, 940 to 1291 give 3, and 1292 or more give 4; the result is
    // never zero.
    if (width < 940)
        return 2;
    return width < 1292 ? 3 : 4;
}

QString participantRoleText(const QList<models::ParticipantPermissions> &permissions,
                            const MeetingDetailsTexts &texts)
{
    using models::ParticipantPermissions;
    // Both permissions are needed; someone holding just one of them is shown as a participant.
    const bool moderator = permissions.contains(ParticipantPermissions::modifyPermissions) &&
                           permissions.contains(ParticipantPermissions::moderateRoom);
    return moderator ? texts.moderator : texts.participant;
}

} // namespace kelvara::meetings
