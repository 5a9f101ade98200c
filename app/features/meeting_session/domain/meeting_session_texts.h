/*
 * Keeps the meeting session's shown texts as one flat record of strings, with one complete
 * instance for each of two languages. A reader picks the instance by language and then takes a
 * field, as participantRoleLabel does for the role names. The field list after the struct names
 * the same fields in the same order, so a new text has to be added to the struct, to that list and
 * to both instances. As each field is a QString, one left unfilled is simply empty, and if an
 * instance is filled by position, two swapped texts still compile.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::room {

// The meeting session's shown texts (read with textsOf / textsIn, core/texts/texts_table.h).
struct MeetingSessionTexts {
    // Shared by several screens
    QString back;
    QString cancel;
    QString connect;
    QString camera;
    QString microphone;

    // The notifications panel's alerts
    QString alertJoined;
    QString alertJoinedWaitingRoom;
    QString alertLeft;
    QString alertRaisedHand;
    QString alertJustNow;
    QString alertMinutesAgo;
    // Hours take three texts because Russian changes the noun with the number: 1 has its own form,
    // 2 to 4 share another and 5 to 20 a third. A language without that difference still has to
    // fill all three.
    QString alertHourAgo;
    QString alertHoursAgoFew;
    QString alertHoursAgoMany;

    // Roles and room titles
    QString roleModerator;
    // participantRoleLabel shows this for everyone but moderators in an all-on-screen room, where
    // speakers and listeners are not told apart.
    QString roleParticipant;
    QString roleSpeaker;
    // The fallback of participantRoleLabel: outside an all-on-screen room, whoever is neither a
    // moderator nor a speaker reads as this.
    QString roleListener;
    QString sessionRoomTitle;
    QString quickMeeting;

    // The ongoing-meeting notice of the background service
    QString ongoingMeetingTitle;
    QString ongoingMeetingHint;

    // In-meeting notices
    QString checkConnection;
    QString tryingToReconnect;
    QString reconnectAttempt;
    QString connectionRestored;
    // Where a notice has both a heading and a body, they are two fields with the same stem, ending
    // in Title and Text. Keep the two together when one is renamed or removed, here and in the
    // field list.
    QString cameraTurnedOffTitle;
    QString cameraTurnedOffText;
    QString microphoneTurnedOffTitle;
    QString microphoneTurnedOffText;
    QString screenShareTurnedOffTitle;
    QString screenShareTurnedOffText;
    QString subRoomsClosedTitle;
    QString subRoomsClosedText;
    QString trafficSavingTitle;
    QString trafficSavingText;
    QString meetingLinkCopied;
    QString viewerLinkCopied;
    QString meetingCodeCopied;
    QString broadcastStarted;
    QString recordingEndedTitle;
    QString recordingEndedText;
    // From here to screenShareForbidden the texts come in pairs, one for a right gained and one
    // for a right lost. They match what permissionChange reports: a single granted flag and four
    // kinds, namely moderator, camera, microphone and screen share.
    QString becameModerator;
    QString noLongerModerator;
    QString microphoneAllowed;
    QString microphoneForbidden;
    QString cameraAllowed;
    QString cameraForbidden;
    QString screenShareAllowed;
    QString screenShareForbidden;
    QString meetingTypeChanged;
    QString meetingTypePrivate;
    QString meetingTypeAuthorizedOnly;
    QString excludedTitle;
    QString excludedByModerator;
    QString reconnectFailedTitle;
    QString reconnectFailedText;
    QString webinarEndedTitle;
    QString webinarEndedText;
    QString meetingEndedTitle;
    QString meetingEndedText;
    QString moderatorCallTitle;

    // Screen sharing
    QString screenShareFailedTitle;
    QString screenShareFailedText;
    QString screenSharePickerTitle;
    // The placeholder has to stay in each language's text, since QString::arg replaces only a
    // marker it finds and otherwise leaves the number out.
    QString screenNumbered; // %1: the screen's number, from 1
    QString entireScreenTab;
    QString windowTab;
    QString startScreenShare;

    // The background picker
    QString backgroundPickerTitle;
    QString noBackground;
    QString backgroundBlur;
    QString sharedBackgroundPrefix;
    QString ownBackgroundPrefix;
    QString backgroundUploading;
    QString uploadBackground;
    QString deleteBackground;
    QString retryUpload;
    QString closeUploadFailure;
    QString backgroundLimitReached;

    // The join refusal pages
    QString authorize;
    QString invitationNotFoundTitle;
    QString invitationNotFoundText;
    QString privateMeetingTitle;
    QString privateMeetingText;
    QString logIn;
    QString noSuchMeetingTitle;
    QString noSuchMeetingText;

    // The pre-join screen and the waiting room
    QString joinMeeting;
    QString joinBroadcast;
    QString inWaitingRoom;
    QString waitingRoomExplanation;
    QString analyticsConsent;
    QString meetingStartsIn;
    QString cameraPermissionExplanation;
    QString microphonePermissionExplanation;
    QString leaveWaitingRoomQuestion;
    QString leaveWaitingRoomWarning;
    QString leaveWaitingRoom;
    QString stayInWaitingRoom;
    QString roomLinkEntryTitle;
    QString joinLinkLabel;
    QString joinLinkError;

    // Only declared here, because the struct is still incomplete inside its own body; each
    // instance needs exactly one definition outside it. Code that runs while another file's
    // globals are being set up should not read them, as they may not be filled yet.
    static const MeetingSessionTexts russian;
    static const MeetingSessionTexts english;
};
// Follows the declaration order of the struct from back to joinLinkError. The two static instances
// are left out, since they are not part of a single instance's value.
KELVARA_FIELDS(MeetingSessionTexts, back, cancel, connect, camera, microphone, alertJoined,
               alertJoinedWaitingRoom, alertLeft, alertRaisedHand, alertJustNow, alertMinutesAgo,
               alertHourAgo, alertHoursAgoFew, alertHoursAgoMany, roleModerator, roleParticipant,
               roleSpeaker, roleListener, sessionRoomTitle, quickMeeting, ongoingMeetingTitle,
               ongoingMeetingHint, checkConnection, tryingToReconnect, reconnectAttempt,
               connectionRestored, cameraTurnedOffTitle, cameraTurnedOffText,
               microphoneTurnedOffTitle, microphoneTurnedOffText, screenShareTurnedOffTitle,
               screenShareTurnedOffText, subRoomsClosedTitle, subRoomsClosedText,
               trafficSavingTitle, trafficSavingText, meetingLinkCopied, viewerLinkCopied,
               meetingCodeCopied, broadcastStarted, recordingEndedTitle, recordingEndedText,
               becameModerator, noLongerModerator, microphoneAllowed, microphoneForbidden,
               cameraAllowed, cameraForbidden, screenShareAllowed, screenShareForbidden,
               meetingTypeChanged, meetingTypePrivate, meetingTypeAuthorizedOnly, excludedTitle,
               excludedByModerator, reconnectFailedTitle, reconnectFailedText, webinarEndedTitle,
               webinarEndedText, meetingEndedTitle, meetingEndedText, moderatorCallTitle,
               screenShareFailedTitle, screenShareFailedText, screenSharePickerTitle,
               screenNumbered, entireScreenTab, windowTab, startScreenShare, backgroundPickerTitle,
               noBackground, backgroundBlur, sharedBackgroundPrefix, ownBackgroundPrefix,
               backgroundUploading, uploadBackground, deleteBackground, retryUpload,
               closeUploadFailure, backgroundLimitReached, authorize, invitationNotFoundTitle,
               invitationNotFoundText, privateMeetingTitle, privateMeetingText, logIn,
               noSuchMeetingTitle, noSuchMeetingText, joinMeeting, joinBroadcast, inWaitingRoom,
               waitingRoomExplanation, analyticsConsent, meetingStartsIn,
               cameraPermissionExplanation, microphonePermissionExplanation,
               leaveWaitingRoomQuestion, leaveWaitingRoomWarning, leaveWaitingRoom,
               stayInWaitingRoom, roomLinkEntryTitle, joinLinkLabel, joinLinkError);

} // namespace kelvara::room
