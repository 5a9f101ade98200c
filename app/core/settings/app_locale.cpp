#include "core/settings/app_locale.h"

#include "base/values/json_form.h"

#include <unicode/locid.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::core {

AppLocale canonicalLocale(const QString &languageCode, const QString &countryCode)
{
    const auto isSubtag = [](const QString &text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c.isDigit();
        });
    };
    // Only plain subtags are looked up: "en-US" is no language code and stays as it is.
    if (languageCode.isEmpty() || !isSubtag(languageCode) || !isSubtag(countryCode))
        return {languageCode, countryCode};
    const QString name = countryCode.isEmpty() ? languageCode : languageCode + u'_' + countryCode;
    icu::Locale locale(name.toStdString().c_str());
    UErrorCode status = U_ZERO_ERROR;
    locale.canonicalize(status);
    if (U_FAILURE(status) || locale.isBogus())
        return {languageCode, countryCode};
    return {QString::fromLatin1(locale.getLanguage()), QString::fromLatin1(locale.getCountry())};
}

Json kelvaraToJson(const AppLocale &locale)
{
    const AppLocale canonical = canonicalLocale(locale.languageCode, locale.countryCode);
    Json object = Json::object();
    object["languageCode"] = canonical.languageCode.toStdString();
    object["countryCode"] = canonical.countryCode.toStdString();
    return object;
}

FailureOr<AppLocale> kelvaraFromJson(values::Tag<AppLocale>, const Json &json)
{
    const auto fail = [](const QString &key, const QString &message) {
        return failureOf(JsonFormatFailure{key, message, u"Locale"_s});
    };
    if (!json.is_object())
        return fail({}, u"Expected an object"_s);
    const auto language = json.find("languageCode");
    if (language == json.end() || !language->is_string())
        return fail(u"languageCode"_s, u"Expected a text"_s);
    QString country;
    if (const auto found = json.find("countryCode"); found != json.end() && !found->is_null()) {
        if (!found->is_string())
            return fail(u"countryCode"_s, u"Expected a text"_s);
        country = QString::fromStdString(found->get<std::string>());
    }
    return AppLocale{QString::fromStdString(language->get<std::string>()), country};
}

AppLocale defaultAppLocale(const QString &platformLocaleName)
{
    const QString language = platformLocaleName.section(u'_', 0, 0);
    const AppLocale canonical = canonicalLocale(language, {});
    if (canonical.languageCode == u"en"_s || canonical.languageCode == u"ru"_s)
        return {canonical.languageCode, {}};
    return {u"ru"_s, {}};
}

Language uiLanguageOf(const AppLocale &locale)
{
    return canonicalLocale(locale.languageCode, {}).languageCode == u"en"_s ? Language::en
                                                                            : Language::ru;
}

} // namespace kelvara::core
