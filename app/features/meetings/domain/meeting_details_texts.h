#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The texts of a past meeting's details page.
struct MeetingDetailsTexts {
    QString backToMeetings;
    QString noSessionsOnDay;
    QString meetingMaterials;
    QString participantsAndInvitations;
    QString recording; // the block's title; a row adds a blank and its number
    QString noRecordings;
    QString inProgress;
    QString startedIn;        // followed by ": " and the start date
    QString wasHeld;          // followed by ": " and the start
    QString moreParticipants; // %1: the count of those not shown
    QString connectToMeeting;
    QString chooseDate;
    QString addToFavourites;
    QString removeFromFavourites;
    QString deleteMeeting;
    QString webinar;
    QString lastCallRunning;   // followed by the start
    QString lastCallToday;     // start, lastCallUntil, end
    QString lastCallYesterday; // start, lastCallUntil, end
    QString lastCallUntil;
    QString lastCallEarlier; // startDate, lastCallAt, start, lastCallUntil, endDate, at, end
    QString lastCallAt;
    QString searchParticipant;
    QString noParticipantsMatch;
    QString all; // followed by a blank and the total
    QString collapse;
    QString moderator;
    QString participant;
    QString generalLink;
    QString meetingCode; // followed by ": " and the room id
    QString copyLink;
    QString codeCopied;

    static const MeetingDetailsTexts russian;
    static const MeetingDetailsTexts english;
};
KELVARA_FIELDS(MeetingDetailsTexts, backToMeetings, noSessionsOnDay, meetingMaterials,
               participantsAndInvitations, recording, noRecordings, inProgress, startedIn, wasHeld,
               moreParticipants, connectToMeeting, chooseDate, addToFavourites,
               removeFromFavourites, deleteMeeting, webinar, lastCallRunning, lastCallToday,
               lastCallYesterday, lastCallUntil, lastCallEarlier, lastCallAt, searchParticipant,
               noParticipantsMatch, all, collapse, moderator, participant, generalLink, meetingCode,
               copyLink, codeCopied);

} // namespace kelvara::meetings
