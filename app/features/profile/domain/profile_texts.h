#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::profile {

// The profile's shown texts (read with textsOf<ProfileTexts>(widget), core/texts/texts_table.h).
struct ProfileTexts {
    // The account popup
    QString logout;
    QString guest;
    QString unknownUser;
    QString enterYourName;
    QString nameLength;
    // The name before a meeting
    QString nameTooShort;
    QString rememberName;
    // The profile page
    QString yourData;
    QString save;
    QString updatePhoto;
    QString deleteAction;
    QString deleteProfile;
    QString lastNameLabel;
    QString lastNameHint;
    QString firstNameLabel;
    QString firstNameHint;
    QString middleNameLabel;
    QString middleNameHint;
    QString contactsLabel;
    QString emailHint;
    // Deleting the profile
    QString deleteProfileQuestion;
    QString deleteProfileWarning;
    QString doNotDelete;
    // Logging out
    QString logOutQuestion;
    QString logOutSure;
    QString leave;
    QString changedMyMind;

    static const ProfileTexts russian;
    static const ProfileTexts english;
};
KELVARA_FIELDS(ProfileTexts, logout, guest, unknownUser, enterYourName, nameLength, nameTooShort,
               rememberName, yourData, save, updatePhoto, deleteAction, deleteProfile,
               lastNameLabel, lastNameHint, firstNameLabel, firstNameHint, middleNameLabel,
               middleNameHint, contactsLabel, emailHint, deleteProfileQuestion,
               deleteProfileWarning, doNotDelete, logOutQuestion, logOutSure, leave, changedMyMind);

} // namespace kelvara::profile
