/*
 * Holds the wording of the participants panel, its row menus, the participant card, the invitation
 * links and the session rooms in one flat struct of strings. Each language is one constant
 * instance, and code picks an instance by language and then reads a field, as rowTooltipText does
 * for the tooltips of a row. Since the fields are plain strings, nothing marks one that was left
 * empty.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::room {

// The participants feature's shown texts (read with textsOf<ParticipantsTexts>(widget),
// core/texts/texts_table.h).
struct ParticipantsTexts {
    // The participants panel.
    QString activeTab;
    QString invitations;
    QString searchParticipants;
    QString participantSearchHint;
    QString closeSearch;
    QString nothingFound;
    QString noUserFound;

    // Section titles, each followed by its count and ")".
    QString raisedHandSection;
    // The closing bracket is added after the count, so the opening one has to be part of the text:
    // "Moderators (" with a count of 3 reads "Moderators (3)".
    QString moderatorsSection;
    QString waitingRoomSection;
    QString meetingParticipantsSection;
    QString bannedSection;

    // Rows of the panel.
    QString addAllWaiting;
    QString unlock;
    QString giveTheFloor;
    // Serves two cases in the row tooltips: switching off one's own microphone and a moderator
    // muting someone else's. The wording has to suit both; disableCamera is shared in the same
    // way.
    QString disableMicrophone;
    QString enableMicrophone;
    // The tooltip for granting the microphone right in a webinar, reached through
    // RowTooltip::allowMicrophone. It is separate from the allowMicrophone field further down.
    QString allowToTurnOnMicrophone;
    QString disableCamera;
    QString enableCamera;
    QString allowToTurnOnCamera;
    // Shown both to the person who is sharing and to a moderator who may stop that sharing.
    QString stopScreenShare;

    // Invitation links.
    QString linkForOrganizerAndParticipants;
    QString linkForViewers;
    QString generalLink;

    // A row's menu.
    QString participantRole;
    QString moderatorRole;
    QString listenerRole;
    QString speakerRole;
    // Although listed with the menu, this text and forbidCamera are also the row tooltips for
    // withdrawing a right in a webinar, so changing them alters both places.
    QString forbidMicrophone;
    QString allowMicrophone;
    QString forbidCamera;
    // Not what the row's camera button shows: its tooltip takes allowToTurnOnCamera instead.
    QString allowCamera;
    QString forbidPresentation;
    QString allowPresentation;
    QString removeParticipant;
    QString block;

    // Questions about one participant: prefix, the name, suffix.
    QString banQuestionPrefix;
    QString removeQuestionPrefix;
    // Only the removal question has a suffix field of its own, which lets a language put words
    // after the name as well as before it.
    QString removeQuestionSuffix;
    QString unbanQuestionPrefix;
    QString questionMark;
    QString ban;
    QString keep;
    QString yes;
    QString no;

    // The participant card and its questions.
    QString muteMicrophone;
    // The card has its own microphone and camera texts, so rewording them leaves the tooltips of
    // the panel's rows unchanged.
    QString unmuteMicrophone;
    QString turnOffCamera;
    QString turnOnCamera;
    QString turnOffScreen;
    QString turnOnScreen;
    QString kickParticipant;
    QString rightsChangeProhibited;
    QString takeModeratorRights;
    QString assignModerator;
    QString blockParticipant;
    QString assignModeratorTitle;
    QString assignModeratorText;
    QString blockUserTitle;
    QString blockUserText;
    QString cancel;
    QString participantBlocked;
    QString wasExcluded;

    // Session rooms: the entry, the page and its forms.
    QString sessionRooms;
    QString sessionRoomsSubtitle;
    QString roomsCount;
    QString roomNavigation;
    QString mobileRestrictionsTitle;
    QString mobileRestrictionsText;
    QString createRooms;
    QString rooms;
    QString room;
    QString addRoom;
    QString tooFewRoomsTitle;
    QString tooFewRoomsText;
    QString everyonePlacedHint;
    QString distributeHint;
    QString autoDistribute;
    QString resetDistribution;
    QString startSession;
    QString closeSessionRooms;
    QString addParticipants;
    QString renameRoom;
    QString deleteRoom;
    QString participantsWithoutRoom;
    QString noParticipants;
    QString everyoneDistributed;
    QString roomSearchHint;
    QString saveParticipants;
    QString cancelAdding;
    QString mainHall;

    // Session rooms: the questions and the invitation.
    QString resetDistributionQuestion;
    QString resetDistributionConfirm;
    QString closeSessionRoomsQuestion;
    QString closeSessionRoomsNote;
    QString closeSessionRoomsConfirm;
    QString invitationToModerator;
    QString invitationToParticipant;
    QString acceptInvitation;
    QString declineInvitation;

    // The struct is still incomplete at this point, so the two instances can only be declared here
    // and need their definitions outside the class.
    static const ParticipantsTexts russian;
    static const ParticipantsTexts english;
};
// Names every field once, in declaration order. Adding, renaming or removing a text means changing
// the struct and this list together, along with the tables of both languages.
KELVARA_FIELDS(ParticipantsTexts, activeTab, invitations, searchParticipants, participantSearchHint,
               closeSearch, nothingFound, noUserFound, raisedHandSection, moderatorsSection,
               waitingRoomSection, meetingParticipantsSection, bannedSection, addAllWaiting, unlock,
               giveTheFloor, disableMicrophone, enableMicrophone, allowToTurnOnMicrophone,
               disableCamera, enableCamera, allowToTurnOnCamera, stopScreenShare,
               linkForOrganizerAndParticipants, linkForViewers, generalLink, participantRole,
               moderatorRole, listenerRole, speakerRole, forbidMicrophone, allowMicrophone,
               forbidCamera, allowCamera, forbidPresentation, allowPresentation, removeParticipant,
               block, banQuestionPrefix, removeQuestionPrefix, removeQuestionSuffix,
               unbanQuestionPrefix, questionMark, ban, keep, yes, no, muteMicrophone,
               unmuteMicrophone, turnOffCamera, turnOnCamera, turnOffScreen, turnOnScreen,
               kickParticipant, rightsChangeProhibited, takeModeratorRights, assignModerator,
               blockParticipant, assignModeratorTitle, assignModeratorText, blockUserTitle,
               blockUserText, cancel, participantBlocked, wasExcluded, sessionRooms,
               sessionRoomsSubtitle, roomsCount, roomNavigation, mobileRestrictionsTitle,
               mobileRestrictionsText, createRooms, rooms, room, addRoom, tooFewRoomsTitle,
               tooFewRoomsText, everyonePlacedHint, distributeHint, autoDistribute,
               resetDistribution, startSession, closeSessionRooms, addParticipants, renameRoom,
               deleteRoom, participantsWithoutRoom, noParticipants, everyoneDistributed,
               roomSearchHint, saveParticipants, cancelAdding, mainHall, resetDistributionQuestion,
               resetDistributionConfirm, closeSessionRoomsQuestion, closeSessionRoomsNote,
               closeSessionRoomsConfirm, invitationToModerator, invitationToParticipant,
               acceptInvitation, declineInvitation);

} // namespace kelvara::room
