/*
 * Declares one plain struct of strings and two constant tables of it, one per language, so that
 * choosing a language means choosing a table while the field names stay the same. The field list
 * after the struct repeats the names for the macro, so the two have to change together.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::room {

// The texts of the meeting's handset form (read with textsOf<HandsetTexts>(widget)).
struct HandsetTexts {
    // Pull-up menu
    QString participants;
    QString screenShare;
    QString settings;
    QString share;
    QString onlineSupport;
    QString support;
    QString onTheGo;
    QString alerts;
    QString overlay;

    // Control row
    QString turnOnMicrophone;

    // Leave
    QString endMeetingForAll;
    QString leaveMeeting;

    // Audio output
    QString speakerphone;
    QString earpiece;
    QString headphones;
    QString muteSound;
    QString returnToCall;

    // Stage
    QString shareMeetingLink;
    QString shareLink;
    QString done;
    QString meetingContinues;

    // On-The-Go
    QString onTheGoEnabledTitle;
    QString onTheGoEnabledText;
    QString thankYou;
    QString handLowered;
    QString handRaised;
    QString audioMuted;
    QString audioOutput;
    QString microphoneOff;
    QString microphoneOn;
    QString end;
    QString disableOnTheGo;

    // A member of the struct's own type can only be declared here, since the struct is still
    // incomplete at this point; its values need a definition in one source file.
    static const HandsetTexts russian;
    static const HandsetTexts english;
};
// The names stand in declaration order. The macro gets only what is passed to it, so a new text
// goes here as well as into the struct.
KELVARA_FIELDS(HandsetTexts, participants, screenShare, settings, share, onlineSupport, support,
               onTheGo, alerts, overlay, turnOnMicrophone, endMeetingForAll, leaveMeeting,
               speakerphone, earpiece, headphones, muteSound, returnToCall, shareMeetingLink,
               shareLink, done, meetingContinues, onTheGoEnabledTitle, onTheGoEnabledText, thankYou,
               handLowered, handRaised, audioMuted, audioOutput, microphoneOff, microphoneOn, end,
               disableOnTheGo);

} // namespace kelvara::room
