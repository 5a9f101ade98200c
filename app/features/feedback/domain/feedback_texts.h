/*
 * Holds the feedback form's texts as one plain struct with a constant for each language, so a
 * whole language is chosen at once and a single text can be named by its member pointer.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::feedback {

// The feedback form's shown texts (read with textsOf<FeedbackTexts>(widget)).
struct FeedbackTexts {
    QString rateTheCall;
    QString likedQuestion;
    QString problemsQuestion;
    // From here to videoQuality the fields are the tag labels that tagText() maps; a new tag needs
    // a field here and a case there.
    QString badSoundQuality;
    QString participantNotHeard;
    QString demoNotWorking;
    QString slowConnection;
    QString appCrashed;
    QString additionalSettings;
    QString featuresSet;
    QString soundQuality;
    QString videoQuality;
    QString shareOpinionHint;
    QString issuesHint;
    QString attachFile;
    QString attachMore;
    QString rate;
    QString goHome;
    QString thanks;
    QString backSoon;
    QString backToHome;
    QString fileLimitTitle;
    QString fileLimitDescription;
    QString sizeLimitTitle;
    QString sizeLimitMessage;

    static const FeedbackTexts russian;
    static const FeedbackTexts english;
};
// Names all 25 fields in declaration order; a field added to the struct belongs here too.
KELVARA_FIELDS(FeedbackTexts, rateTheCall, likedQuestion, problemsQuestion, badSoundQuality,
               participantNotHeard, demoNotWorking, slowConnection, appCrashed, additionalSettings,
               featuresSet, soundQuality, videoQuality, shareOpinionHint, issuesHint, attachFile,
               attachMore, rate, goHome, thanks, backSoon, backToHome, fileLimitTitle,
               fileLimitDescription, sizeLimitTitle, sizeLimitMessage);

} // namespace kelvara::feedback
