#include "features/auth/domain/phone_countries.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    return digits;
}
} // namespace

const QList<PhoneCountry> &phoneCountries()
{
    using C = CountryDialingCode;
    static const QList<PhoneCountry> countries{
        {C::russia, u"7"_s, u"(###) ###-##-##"_s},
        {C::kazakhstan, u"7"_s, u"(###) ###-##-##"_s},
        {C::armenia, u"374"_s, u"(##) ##-##-##"_s},
        {C::belarus, u"375"_s, u"(##) ###-##-##"_s},
        {C::kyrgyzstan, u"996"_s, u"(###) ##-##-##"_s},
        {C::uzbekistan, u"998"_s, u"(##) ###-##-##"_s},
        {C::china, u"86"_s, u"(####)-###-####"_s},
        {C::georgia, u"995"_s, u"(###) ###-###"_s},
    };
    return countries;
}

QString countryName(CountryDialingCode country, Language language)
{
    using C = CountryDialingCode;
    const AuthTexts &texts = textsIn<AuthTexts>(language);
    switch (country) {
    case C::russia:
        return texts.russia;
    case C::kazakhstan:
        return texts.kazakhstan;
    case C::armenia:
        return texts.armenia;
    case C::belarus:
        return texts.belarus;
    case C::kyrgyzstan:
        return texts.kyrgyzstan;
    case C::uzbekistan:
        return texts.uzbekistan;
    case C::china:
        return texts.china;
    case C::georgia:
        return texts.georgia;
    }
    return {};
}

QString countryFlagAsset(CountryDialingCode country)
{
    static const char *names[] = {"russia",     "kazakhstan", "armenia", "belarus",
                                  "kyrgyzstan", "uzbekistan", "china",   "georgia"};
    return u"assets/country_flags/flag_"_s + QString::fromLatin1(names[int(country)]) + u".svg"_s;
}

bool isValidPhone(const PhoneCountry &country, const QString &rawPhone)
{
    return digitsOf(country.callingCode + rawPhone).size() ==
           country.callingCode.size() + country.mask.count(u'#');
}

QString phoneDigits(const PhoneCountry &country, const QString &rawPhone)
{
    return digitsOf(country.callingCode + rawPhone);
}

QString applyPhoneMask(const QString &mask, const QString &rawPhone)
{
    const QString digits = digitsOf(rawPhone);
    QString out;
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (next >= digits.size())
            break;
        out += c == u'#' ? digits[next++] : c;
    }
    return out;
}

} // namespace kelvara::auth
