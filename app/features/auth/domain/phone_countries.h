#pragma once

#include "base/language.h"
#include "base/values/value_macros.h"

#include <QList>
#include <QString>

namespace kelvara::auth {

enum class CountryDialingCode {
    russia,
    kazakhstan,
    armenia,
    belarus,
    kyrgyzstan,
    uzbekistan,
    china,
    georgia
};
KELVARA_ENUM(CountryDialingCode, russia, kazakhstan, armenia, belarus, kyrgyzstan, uzbekistan,
             china, georgia);

// A country of the phone step: its calling code and the mask of the national
// number ("#" one digit, the other characters inserted as typed).
struct PhoneCountry {
    CountryDialingCode country = CountryDialingCode::russia;
    QString callingCode;
    QString mask;
};
KELVARA_FIELDS(PhoneCountry, country, callingCode, mask);

// The eight countries, in the picker's order; Russia first and preselected.
const QList<PhoneCountry> &phoneCountries();

QString countryName(CountryDialingCode country, Language language);
QString countryFlagAsset(CountryDialingCode country);

// Whether the typed number has exactly the digits the mask asks for.
bool isValidPhone(const PhoneCountry &country, const QString &rawPhone);
// The digits of the calling code and the number, as the code request sends them.
QString phoneDigits(const PhoneCountry &country, const QString &rawPhone);
// The typed digits laid into the mask, as far as they go: "9001" -> "(900) 1".
QString applyPhoneMask(const QString &mask, const QString &rawPhone);

} // namespace kelvara::auth
