/*
 * Holds the wording of the poll screens as one set of strings per language, with a Russian and an
 * English set as shared constants.
 */
#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::polls {

// The shown texts of the poll screens; counts go through the plural rules.
struct PollTexts {
    // Without a constructor the struct is an aggregate, so a positional initializer fills the
    // fields in this order. As they are all QString, two swapped entries would still compile, and
    // one left out at the end stays a null string.
    QString startSurvey;
    QString moderatorStarted;
    QString start;
    QString of;
    QString reply;
    QString answerSelected;
    QString changeDecision;
    QString endSurvey;
    QString endQuestion;
    QString endWarning;
    QString end;
    QString continueSurvey;
    QString pollCompleted;
    QString thanks;
    QString close;
    QString returnToPoll;
    QString moderatorEnded;
    QString createSurvey;
    QString question;
    QString questionHint;
    QString questionRequired;
    QString singleAnswer;
    QString multipleAnswers;
    QString requiredQuestion;
    QString addAnswer;
    QString answer;
    QString answerHint;
    QString mustBeFilled;
    QString addQuestion;
    QString settings;
    QString noTimer;
    QString minutesSuffix;
    QString forEveryone;
    QString forListeners;
    QString forSpeakers;
    QString forSpeakersAndListeners;
    QString canChangeAnswer;
    QString anonymousVoting;
    QString polls;
    QString pollPrefix;
    QString listFailed;
    QString checkConnection;
    QString pollFailed;

    // Declared only, because the struct is still incomplete at this point; each set needs exactly
    // one definition in a source file.
    static const PollTexts russian;
    static const PollTexts english;
};
// Names the struct's fields once more, in declaration order, so a field added, renamed or removed
// above has to be changed here too.
KELVARA_FIELDS(PollTexts, startSurvey, moderatorStarted, start, of, reply, answerSelected,
               changeDecision, endSurvey, endQuestion, endWarning, end, continueSurvey,
               pollCompleted, thanks, close, returnToPoll, moderatorEnded, createSurvey, question,
               questionHint, questionRequired, singleAnswer, multipleAnswers, requiredQuestion,
               addAnswer, answer, answerHint, mustBeFilled, addQuestion, settings, noTimer,
               minutesSuffix, forEveryone, forListeners, forSpeakers, forSpeakersAndListeners,
               canChangeAnswer, anonymousVoting, polls, pollPrefix, listFailed, checkConnection,
               pollFailed);

} // namespace kelvara::polls
