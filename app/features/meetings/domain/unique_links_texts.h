#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The texts of the single-use invitation links.
struct UniqueLinksTexts {
    QString generatorTitle;
    QString generatorSubtitle;
    QString expiryLabel;
    QString selectDate;
    QString quantity;
    QString upTo100;
    QString generate;
    QString clear;
    QString until; // followed by the expiry
    QString mustBeFilled;
    QString meetingLinkCopied;

    static const UniqueLinksTexts russian;
    static const UniqueLinksTexts english;
};
KELVARA_FIELDS(UniqueLinksTexts, generatorTitle, generatorSubtitle, expiryLabel, selectDate,
               quantity, upTo100, generate, clear, until, mustBeFilled, meetingLinkCopied);

// What a quantity field keeps of a typed text: a whole number 1-100 as it is, nothing as
// nothing, anything else as "100".
[[nodiscard]] QString linkQuantityText(const QString &typed);

} // namespace kelvara::meetings
