#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The texts of the meetings page's lists, cards and delete question.
struct MeetingListsTexts {
    QString plannedTab;
    QString favouritesTab;
    QString historyTab;
    QString noPlannedTitle;
    QString noPlannedHint;
    QString noFavouritesTitle;
    QString noFavouritesHint;
    QString noHistoryTitle;
    QString noHistoryHint;
    QString connectToCall;
    QString connect;
    QString more;
    QString duration; // followed by ": " and the duration
    QString copyMeetingLink;
    QString removeFromFavourites;
    QString removeFromHistory;
    QString visitedToday;     // followed by the time
    QString visitedYesterday; // followed by the time
    QString visitedOn;        // date, then visitedAt, then the time
    QString visitedAt;
    QString plannedToday;    // followed by the time
    QString plannedTomorrow; // followed by the time
    QString plannedOn;       // followed by the date and time
    QString lessThanAMinute;
    QString deleteQuestion;
    QString deleteConfirm;
    QString deleteKeep;
    // The compact cards and their actions sheet
    QString compactToday;     // followed by the time
    QString compactYesterday; // followed by the time
    QString copyLink;

    static const MeetingListsTexts russian;
    static const MeetingListsTexts english;
};
KELVARA_FIELDS(MeetingListsTexts, plannedTab, favouritesTab, historyTab, noPlannedTitle,
               noPlannedHint, noFavouritesTitle, noFavouritesHint, noHistoryTitle, noHistoryHint,
               connectToCall, connect, more, duration, copyMeetingLink, removeFromFavourites,
               removeFromHistory, visitedToday, visitedYesterday, visitedOn, visitedAt,
               plannedToday, plannedTomorrow, plannedOn, lessThanAMinute, deleteQuestion,
               deleteConfirm, deleteKeep, compactToday, compactYesterday, copyLink);

} // namespace kelvara::meetings
