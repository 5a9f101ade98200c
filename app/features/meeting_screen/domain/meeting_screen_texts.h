/*
 * Declares the meeting screen's wording as a flat struct of strings with one constant instance per
 * language. Code that holds a reference to either instance reads the same field names, so it needs
 * no branch on the language. The struct, the field list after it and both tables in the source
 * file describe the same set of names and have to be kept in step.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::room {

// The meeting screen's shown texts (read with textsOf<MeetingScreenTexts>(widget),
// core/texts/texts_table.h).
struct MeetingScreenTexts {
    // Bottom bar
    QString inviteByUniqueLinks;
    QString copyLink;
    QString disableCamera;
    QString enableCamera;
    QString disableMicrophone;
    QString enableMicrophone;
    QString callModerator;
    QString lowerHand;
    QString raiseHand;
    QString stopScreenShare;
    QString screenShare;
    QString meetingParticipants;
    QString meetingChat;
    QString startRecording;
    // Tells why a requested recording has not begun: it waits for the first microphone or camera
    // to be turned on.
    QString recordingWaitsForMedia;
    QString meetingManage;
    QString reactions;
    QString zoomIn;

    // Device menus
    QString microphoneDevices;
    QString speakerDevices;
    // A full message for the case without a device, unlike the short headings around it.
    QString noAudioOutput;
    QString cameraDevices;

    // More options menu
    QString moreOptions;
    QString settings;
    QString leaveFeedback;
    QString onlineSupport;
    QString notifications;

    // Layout menu
    QString speakerLayout;
    QString standardLayout;
    QString extendedLayout;
    QString trafficSaving;

    // Recording and broadcast
    QString recording;
    QString stopRecording;
    QString onAir;
    QString notOnAir;
    QString broadcastStarting;
    QString broadcastStopping;
    // This hint and the next promise an upper limit of one minute, so they hold only as long as
    // starting and stopping keep to it.
    QString broadcastStartingHint;
    QString broadcastStoppingHint;
    // Names two actions, starting the broadcast and copying the link, so the control that carries
    // it has to offer both.
    QString notOnAirHint;
    QString participantLink;
    QString participantLinkCopied;
    QString viewerLink;
    QString viewerLinkCopied;
    QString startBroadcast;
    QString stopBroadcast;

    // Leaving
    QString leave;
    QString endBroadcast;
    QString endMeetingForAll;
    QString leaveBroadcast;
    QString leaveMeeting;
    // The four questions cross two choices: leaving alone or ending for everyone, and a broadcast
    // or a meeting. Picking the wrong one misstates what "yes" does.
    QString leaveBroadcastQuestion;
    QString leaveMeetingQuestion;
    QString endBroadcastForAllQuestion;
    QString endMeetingForAllQuestion;
    QString yes;
    QString no;

    // Prompts
    QString microphoneRequest;
    QString cameraRequest;
    QString turnOn;
    QString refuse;
    // Ends in a colon in both languages, so it reads as unfinished unless the remaining time
    // follows it.
    QString recordingEndsIn;
    QString finishRecordingNow;
    QString continueRecording;

    // Notifications panel
    QString notificationsOffNothingHere;
    // Unlike the text above, it doesn't say that the panel is empty, so it also fits a list that
    // still holds older entries.
    QString notificationsOffNoNew;
    QString turnOnNotifications;
    QString noNotifications;

    // Meeting manage panel
    QString muteAll;
    // Opens a phrase that the three allow... texts below complete, such as "Allow participants"
    // followed by "Share screen".
    QString allowParticipants;
    QString general;
    QString allowMicrophone;
    QString allowCamera;
    QString allowScreenShare;
    QString waitingRoom;
    QString authorisedOnly;

    // Removing guests
    QString removeGuestsTitle;
    QString removeGuestsMessage;
    QString continueRemoving;
    QString cancel;

    // Stage
    QString inviteBySendingLink;
    QString meetingCode;
    QString giveFloor;
    QString forbidMicrophone;
    QString you;

    // Only declared here, as the struct is incomplete until its closing brace.
    static const MeetingScreenTexts russian;
    static const MeetingScreenTexts english;
};
// Repeats the fields in declaration order; a new text needs an entry here too.
KELVARA_FIELDS(MeetingScreenTexts, inviteByUniqueLinks, copyLink, disableCamera, enableCamera,
               disableMicrophone, enableMicrophone, callModerator, lowerHand, raiseHand,
               stopScreenShare, screenShare, meetingParticipants, meetingChat, startRecording,
               recordingWaitsForMedia, meetingManage, reactions, zoomIn, microphoneDevices,
               speakerDevices, noAudioOutput, cameraDevices, moreOptions, settings, leaveFeedback,
               onlineSupport, notifications, speakerLayout, standardLayout, extendedLayout,
               trafficSaving, recording, stopRecording, onAir, notOnAir, broadcastStarting,
               broadcastStopping, broadcastStartingHint, broadcastStoppingHint, notOnAirHint,
               participantLink, participantLinkCopied, viewerLink, viewerLinkCopied, startBroadcast,
               stopBroadcast, leave, endBroadcast, endMeetingForAll, leaveBroadcast, leaveMeeting,
               leaveBroadcastQuestion, leaveMeetingQuestion, endBroadcastForAllQuestion,
               endMeetingForAllQuestion, yes, no, microphoneRequest, cameraRequest, turnOn, refuse,
               recordingEndsIn, finishRecordingNow, continueRecording, notificationsOffNothingHere,
               notificationsOffNoNew, turnOnNotifications, noNotifications, muteAll,
               allowParticipants, general, allowMicrophone, allowCamera, allowScreenShare,
               waitingRoom, authorisedOnly, removeGuestsTitle, removeGuestsMessage,
               continueRemoving, cancel, inviteBySendingLink, meetingCode, giveFloor,
               forbidMicrophone, you);

} // namespace kelvara::room
