#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::auth {

// The sign-in flow's shown texts (read with textsOf<AuthTexts>(widget), core/texts/texts_table.h).
struct AuthTexts {
    // The sign-in choice
    QString logInToProfile;
    QString allFeaturesHint;
    QString createAccount;
    QString signIn;
    QString loginAsGuest;
    QString returnAsGuest;
    // Every step
    QString back;
    QString proceed;
    QString startWork;
    QString policyAgreeWith;
    QString policyAgreeDataPolicy;
    QString policyAgreeAndAccept;
    QString policyAgreeUserAgreement;
    QString dataPolicyTitle;
    QString termsOfUseTitle;
    // The phone step
    QString enterPhoneNumber;
    QString creatingAccount;
    QString phoneNumber;
    QString phoneLinkedToAccountOn;
    QString marketplace;
    QString tooManyRequestsRetryIn;
    QString unableToSendCode;
    QString registerOrLogInOn;
    // The code and the captcha
    QString enterCode;
    QString codeSentToNotifications;
    QString resendAfter;
    QString resendCode;
    QString areYouARobot;
    QString refreshCaptcha;
    QString enterCaptchaCode;
    QString confirm;
    // Names and the account
    QString accountExists;
    QString yourName;
    QString enterYourName;
    QString nameChangeableBeforeMeetings;
    QString yourEmail;
    QString enterYourEmail;
    QString nameMustBeFilled;
    QString nameTooShort;
    QString nameLength;
    QString nameAllowedCharacters;
    // Two-factor authentication
    QString cannotCreateAccount;
    QString cannotSignIn;
    QString disableTwoFactor;
    // The invitation notice
    QString invitedToMeeting;
    // The phone step's countries
    QString russia;
    QString kazakhstan;
    QString armenia;
    QString belarus;
    QString kyrgyzstan;
    QString uzbekistan;
    QString china;
    QString georgia;

    static const AuthTexts russian;
    static const AuthTexts english;
};
KELVARA_FIELDS(AuthTexts, logInToProfile, allFeaturesHint, createAccount, signIn, loginAsGuest,
               returnAsGuest, back, proceed, startWork, policyAgreeWith, policyAgreeDataPolicy,
               policyAgreeAndAccept, policyAgreeUserAgreement, dataPolicyTitle, termsOfUseTitle,
               enterPhoneNumber, creatingAccount, phoneNumber, phoneLinkedToAccountOn, marketplace,
               tooManyRequestsRetryIn, unableToSendCode, registerOrLogInOn, enterCode,
               codeSentToNotifications, resendAfter, resendCode, areYouARobot, refreshCaptcha,
               enterCaptchaCode, confirm, accountExists, yourName, enterYourName,
               nameChangeableBeforeMeetings, yourEmail, enterYourEmail, nameMustBeFilled,
               nameTooShort, nameLength, nameAllowedCharacters, cannotCreateAccount, cannotSignIn,
               disableTwoFactor, invitedToMeeting, russia, kazakhstan, armenia, belarus, kyrgyzstan,
               uzbekistan, china, georgia);

} // namespace kelvara::auth
