#include "core/texts/plural_rules.h"

#include <QDebug>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <limits>
#include <memory>

namespace kelvara {
namespace {

std::unique_ptr<icu::PluralRules> rulesFor(const char *language)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale(language), status));
    if (U_FAILURE(status)) {
        qWarning() << "[PluralRules] no plural rules for" << language << u_errorName(status);
        return nullptr;
    }
    return rules;
}

const icu::PluralRules *rulesOf(Language language)
{
    static const auto russian = rulesFor("ru");
    static const auto english = rulesFor("en");
    return language == Language::ru ? russian.get() : english.get();
}

PluralCategory categoryOfKeyword(const icu::UnicodeString &keyword)
{
    if (keyword == icu::UnicodeString(u"zero"))
        return PluralCategory::zero;
    if (keyword == icu::UnicodeString(u"one"))
        return PluralCategory::one;
    if (keyword == icu::UnicodeString(u"two"))
        return PluralCategory::two;
    if (keyword == icu::UnicodeString(u"few"))
        return PluralCategory::few;
    if (keyword == icu::UnicodeString(u"many"))
        return PluralCategory::many;
    return PluralCategory::other;
}

} // namespace

PluralCategory pluralCategory(Language language, qint64 count)
{
    const icu::PluralRules *rules = rulesOf(language);
    if (!rules)
        return count == 1 ? PluralCategory::one : PluralCategory::other;
    // The integer overload keeps ICU from treating the count as a decimal with a fraction.
    if (count >= std::numeric_limits<int32_t>::min() &&
        count <= std::numeric_limits<int32_t>::max())
        return categoryOfKeyword(rules->select(int32_t(count)));
    return categoryOfKeyword(rules->select(double(count)));
}

QString pluralText(const PluralForms &forms, Language language, qint64 count)
{
    const auto pick = [&]() -> const QString & {
        if (count == 0 && forms.zero)
            return *forms.zero;
        if (count == 1 && forms.one)
            return *forms.one;
        if (count == 2 && forms.two)
            return *forms.two;
        switch (pluralCategory(language, count)) {
        case PluralCategory::zero:
            return forms.zero ? *forms.zero : forms.other;
        case PluralCategory::one:
            return forms.one ? *forms.one : forms.other;
        case PluralCategory::two:
            return forms.two ? *forms.two : forms.few ? *forms.few : forms.other;
        case PluralCategory::few:
            return forms.few ? *forms.few : forms.other;
        case PluralCategory::many:
            return forms.many ? *forms.many : forms.other;
        case PluralCategory::other:
            break;
        }
        return forms.other;
    };
    // An exact form ("1 hour") names no count of its own.
    const QString &form = pick();
    return form.contains(u"%1") ? form.arg(count) : form;
}

} // namespace kelvara
