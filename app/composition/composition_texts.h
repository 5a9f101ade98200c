#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::composition {

// The shown texts of the composition root and the entry (read with
// textsOf<CompositionTexts>(widget), core/texts/texts_table.h).
struct CompositionTexts {
    QString backgroundSelection;
    // The release notes of a version not seen yet
    QString releaseNotesTitle;
    QString newFeatures;
    QString bugFixes;
    QString generalImprovements;
    QString goToMainPage;
    // Notices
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
    QString qualityNotApplied; // the camera keeps sending as before; the choice is kept
    // Where a share went on a desktop with no share sheet
    QString sharedFileShown;
    QString sharedTextCopied;

    static const CompositionTexts russian;
    static const CompositionTexts english;
};
KELVARA_FIELDS(CompositionTexts, backgroundSelection, releaseNotesTitle, newFeatures, bugFixes,
               generalImprovements, goToMainPage, profileUpdated, profileSaved, settingsNotKept,
               keychainUnavailable, meetingSettingsChanged, meetingSettingsChangedText, logIn,
               couldNotStart, qualityNotApplied, sharedFileShown, sharedTextCopied);

} // namespace kelvara::composition
