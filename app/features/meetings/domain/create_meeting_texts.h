/*
 * Declares one struct of strings with a static instance per language, so a widget reads a text as
 * a named field and a misspelt name fails to compile. The struct has to stay an aggregate, without
 * constructors or private fields, because the tables fill it with designated initializers.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The shown texts of the home's create actions, the create popup and the follow-up popups
// (read with textsOf<CreateMeetingTexts>(widget), core/texts/texts_table.h).
struct CreateMeetingTexts {
    // The home's action row
    QString newVideoMeeting;
    QString newVideoMeetingHint;
    QString withSettings;
    QString withSettingsHint;
    QString schedule;
    QString scheduleHint;
    QString connect;
    QString connectHint;
    // The create popup
    QString meetingWithSettings;
    QString createNewMeeting;
    QString enterName;
    QString meetingType;
    QString permanentHint;
    QString privateHint;
    QString waitingRoomHint;
    QString authorizedUsersHint;
    QString createAndStart;
    QString createNow;
    // The access type of the scheduling form
    QString accessStandard;
    QString accessOpen;
    QString accessPrivate;
    QString accessAuthorizedOnly;
    // The text brings its own line breaks, unlike the other access texts.
    QString accessPrivateTooltip;
    // After creating
    QString meetingScheduled;
    QString timeAndDate;
    QString copyLink;
    QString broadcastCreated;
    QString participantLink;
    QString viewerLink;
    QString participantLinkCopied;
    QString meetingLinkCopied;
    QString viewerLinkCopied;
    QString broadcastHint;
    QString showInScheduled;
    // The compact layout's card row
    QString quickMeeting;
    QString webinars;
    QString planning;
    QString call;
    QString ipTelephony;
    QString inDevelopment;
    // The compact layout's create page
    QString pageWithSettings;
    QString nameHelper;
    // Worded differently from the popup's privateHint, so one cannot stand in for the other.
    QString pagePrivateHint;
    QString privateNeedsMarketplace;

    // Only declared here: the struct is still incomplete inside its own body, so its instances
    // have to be defined outside it.
    static const CreateMeetingTexts russian;
    static const CreateMeetingTexts english;
};
// Names every string of the struct in declaration order and leaves out the two static tables. A
// field added above does not appear here by itself.
KELVARA_FIELDS(CreateMeetingTexts, newVideoMeeting, newVideoMeetingHint, withSettings,
               withSettingsHint, schedule, scheduleHint, connect, connectHint, meetingWithSettings,
               createNewMeeting, enterName, meetingType, permanentHint, privateHint,
               waitingRoomHint, authorizedUsersHint, createAndStart, createNow, accessStandard,
               accessOpen, accessPrivate, accessAuthorizedOnly, accessPrivateTooltip,
               meetingScheduled, timeAndDate, copyLink, broadcastCreated, participantLink,
               viewerLink, participantLinkCopied, meetingLinkCopied, viewerLinkCopied,
               broadcastHint, showInScheduled, quickMeeting, webinars, planning, call, ipTelephony,
               inDevelopment, pageWithSettings, nameHelper, pagePrivateHint,
               privateNeedsMarketplace);

} // namespace kelvara::meetings
