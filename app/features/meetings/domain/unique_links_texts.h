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
    // The links page.
    QString pageSubtitle;
    QString pageExplanation;
    QString generatingLinks;
    QString howMany;
    QString howManyHint;
    QString validUntil;
    QString date;
    QString time;
    QString pickTime;
    QString enterDate;
    QString enterTime;
    QString specifyCount;
    QString create;
    QString selectedNone;
    QString selectedCount; // followed by the count and ")"
    QString selectedLinks; // followed by the count and ")"
    QString copyByList;
    QString createTextFile;
    QString remove;
    // Passing a meeting on.
    QString meetingCode;
    QString copyLink;
    QString meetingCodeCopied;
    QString linkToRoom;
    QString shareMeetingLink;
    QString done;

    static const UniqueLinksTexts russian;
    static const UniqueLinksTexts english;
};
KELVARA_FIELDS(UniqueLinksTexts, generatorTitle, generatorSubtitle, expiryLabel, selectDate,
               quantity, upTo100, generate, clear, until, mustBeFilled, meetingLinkCopied,
               pageSubtitle, pageExplanation, generatingLinks, howMany, howManyHint, validUntil,
               date, time, pickTime, enterDate, enterTime, specifyCount, create, selectedNone,
               selectedCount, selectedLinks, copyByList, createTextFile, remove, meetingCode,
               copyLink, meetingCodeCopied, linkToRoom, shareMeetingLink, done);

// What a quantity field keeps of a typed text: a whole number 1-100 as it is, nothing as
// nothing, anything else as "100".
[[nodiscard]] QString linkQuantityText(const QString &typed);

} // namespace kelvara::meetings
