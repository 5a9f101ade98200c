#pragma once

#include "base/language.h"
#include "core/texts/plural_rules.h"

namespace kelvara {

// The count-dependent texts, one table per language.
struct PluralTexts {
    PluralForms participantsCount;
    PluralForms participantsCountWithZero;
    PluralForms answersCount;
    PluralForms votedCount;
    PluralForms hoursCount;
    PluralForms minutesCount;
    PluralForms minutesInMeeting;
    PluralForms selectedMessages;
};

[[nodiscard]] const PluralTexts &pluralTextsOf(Language language);

} // namespace kelvara
