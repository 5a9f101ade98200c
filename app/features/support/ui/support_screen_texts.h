#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::support {

// The support screen's words beside the chat's shared ones (domain/support_texts.h).
struct SupportScreenTexts {
    QString title;
    QString supportAgent;
    QString greeting;
    QString operatorWillContact;
    QString caseClosed;
    QString chatDeletedIn24Hours;
    QString rejected;
    QString reply;
    QString copy;
    QString select;
    QString remove;

    static const SupportScreenTexts russian;
    static const SupportScreenTexts english;
};
KELVARA_FIELDS(SupportScreenTexts, title, supportAgent, greeting, operatorWillContact, caseClosed,
               chatDeletedIn24Hours, rejected, reply, copy, select, remove);

} // namespace kelvara::support
