#pragma once

#include "base/language.h"
#include "base/values/fields.h"

#include <QString>

namespace kelvara::core {

// The UI locale: a language code and an optional country code (empty when none), both
// canonical (deprecated subtags replaced: "iw" is "he", "BU" is "MM").
struct AppLocale {
    QString languageCode;
    QString countryCode;
};
KELVARA_FIELDS(AppLocale, languageCode, countryCode);

[[nodiscard]] AppLocale canonicalLocale(const QString &languageCode, const QString &countryCode);

// {"languageCode", "countryCode"}, the country as "" when there is none.
[[nodiscard]] Json kelvaraToJson(const AppLocale &locale);
// "languageCode" must be a text; "countryCode" is a text or absent.
[[nodiscard]] FailureOr<AppLocale> kelvaraFromJson(values::Tag<AppLocale>, const Json &json);

// The platform locale's language when it is English or Russian, else Russian.
[[nodiscard]] AppLocale defaultAppLocale(const QString &platformLocaleName);

// The UI language the locale speaks: English for "en", Russian for anything else.
[[nodiscard]] Language uiLanguageOf(const AppLocale &locale);

} // namespace kelvara::core
