#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::home {

// The home shell's shown texts (read with textsOf<HomeTexts>(widget), core/texts/texts_table.h).
struct HomeTexts {
    QString mobileApp;
    QString signIn;
    QString calendar;
    QString calendarComingSoon;
    QString calendarHint;
    QString ownerNotice;
    QString termsOfUse;
    QString privacyPolicy;
    QString confidentiality;
    QString myMeetings;
    QString onlineSupport;
    QString supportUnavailable;
    QString leaveFeedback;
    QString updateAvailable;
    QString updateText;
    QString updateNow;
    QString remindLater;
    QString updateRequired;

    static const HomeTexts russian;
    static const HomeTexts english;
};
KELVARA_FIELDS(HomeTexts, mobileApp, signIn, calendar, calendarComingSoon, calendarHint,
               ownerNotice, termsOfUse, privacyPolicy, confidentiality, myMeetings, onlineSupport,
               supportUnavailable, leaveFeedback, updateAvailable, updateText, updateNow,
               remindLater, updateRequired);

} // namespace kelvara::home
