#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::support {

struct SupportTexts {
    QString title;
    QString supportAgent;
    QString greeting;
    QString operatorWillContact;
    QString caseClosed;
    QString problemSolved;
    QString problemNotSolved;
    QString rateTitle;
    QString rateThanks;
    QString chatDeletedIn24Hours;
    QString rate;
    QString rejected;
    QString fileLimitTitle;
    QString fileLimitDescription; // the number over the limit follows
    QString reply;
    QString copy;
    QString select;
    QString remove;

    static const SupportTexts russian;
    static const SupportTexts english;
};
KELVARA_FIELDS(SupportTexts, title, supportAgent, greeting, operatorWillContact, caseClosed,
               problemSolved, problemNotSolved, rateTitle, rateThanks, chatDeletedIn24Hours, rate,
               rejected, fileLimitTitle, fileLimitDescription, reply, copy, select, remove);

} // namespace kelvara::support
