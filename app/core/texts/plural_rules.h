#pragma once

#include "base/language.h"
#include "base/values/value_macros.h"

#include <QString>

#include <optional>

namespace kelvara {

enum class PluralCategory { zero, one, two, few, many, other };
KELVARA_ENUM(PluralCategory, zero, one, two, few, many, other);

// The CLDR plural category of an integer count in a language (through ICU).
[[nodiscard]] PluralCategory pluralCategory(Language language, qint64 count);

// The forms of a count-dependent text; "%1" stands for the count in plain decimal.
struct PluralForms {
    std::optional<QString> zero;
    std::optional<QString> one;
    std::optional<QString> two;
    std::optional<QString> few;
    std::optional<QString> many;
    QString other;
};

// Exact forms for 0, 1 and 2 first where the text has them, then the count's category,
// falling back to the nearest form present and finally to other.
[[nodiscard]] QString pluralText(const PluralForms &forms, Language language, qint64 count);

} // namespace kelvara
