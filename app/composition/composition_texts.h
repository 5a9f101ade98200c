#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::composition {

// The shown texts of the composition root and the entry (read with
// textsOf<CompositionTexts>(widget), core/texts/texts_table.h).
struct CompositionTexts {
    // The meetings tab's entries
    QString quickMeeting;
    QString createMeeting;
    QString createMeetingTitle;
    QString joinMeeting;
    QString backgroundSelection;
    // Notices
    QString whatsNew;
    QString versionIsHere;
    QString profileUpdated;
    QString profileSaved;
    QString settingsNotKept;
    QString keychainUnavailable;
    // The dialog of a guest whom the meeting's new settings keep out
    QString meetingSettingsChanged;
    QString meetingSettingsChangedText;
    QString logIn;
    // The start
    QString couldNotStart;

    static const CompositionTexts russian;
    static const CompositionTexts english;
};
KELVARA_FIELDS(CompositionTexts, quickMeeting, createMeeting, createMeetingTitle, joinMeeting,
               backgroundSelection, whatsNew, versionIsHere, profileUpdated, profileSaved,
               settingsNotKept, keychainUnavailable, meetingSettingsChanged,
               meetingSettingsChangedText, logIn, couldNotStart);

} // namespace kelvara::composition
