/*
 * Pins down the small text rules of sign-in: guest and display names, phone masks per country, and
 * the masking of numbers in logs. These are plain functions run over tables, with no backend or
 * event loop.
 */
#include "features/auth/data/log_masking.h"
#include "features/auth/domain/display_name_rules.h"
#include "features/auth/domain/phone_countries.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {

TEST(GuestName, RulesWhileTyping)
{
    // Only the empty text is reported as missing. Three spaces are trimmed to length 0 and
    // reported as too short, like " a " with its one character.
    const struct {
        QString text;
        std::optional<QString> error;
    } cases[] = {
        {u""_s, u"Must be filled"_s},
        {u"   "_s, u"Name cannot be shorter than two characters"_s},
        {u"a"_s, u"Name cannot be shorter than two characters"_s},
        {u" a "_s, u"Name cannot be shorter than two characters"_s},
        {u"Al"_s, std::nullopt},
        {u"Ёжик в тумане"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(guestNameError(c.text, Language::en), c.error);
    }
    EXPECT_EQ(guestNameError(u""_s, Language::ru), u"Необходимо заполнить"_s);
}

TEST(DisplayName, CharactersAreCheckedBeforeLength)
{
    // The order shows in "ё": a single letter breaks both rules, yet the character message wins.
    // It lies outside the range а to я in Unicode, so "Пётр" is refused too, while a guest name
    // may contain it.
    const QString chars = u"Allowed: а-Я, a-Z, 0-9, _, -, . and spaces"_s;
    const QString length = u"From 2 to 50 characters"_s;
    const struct {
        QString text;
        std::optional<QString> error;
    } cases[] = {
        {u""_s, length},
        {u"   "_s, length},
        {u"ё"_s, chars}, // outside а..я
        {u"Пётр"_s, chars},
        {u"@"_s, chars},
        {u"a"_s, length},
        {QString(51, u'a'), length},
        {QString(50, u'a'), std::nullopt},
        {u"  Anna_K-1.0 x  "_s, std::nullopt}, // judged trimmed
        {u"Иван"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(displayNameError(c.text, Language::en), c.error);
    }
}

TEST(PhoneCountries, MasksAndValidityPerCountry)
{
    // Validity is judged on the typed digits, not on the shown text: ten digits for Georgia are
    // invalid although the mask shows just the nine that fit. An unfinished number is shown up to
    // its last digit.
    const struct {
        CountryDialingCode country;
        QString typed;
        bool valid;
        QString shown;
    } cases[] = {
        {CountryDialingCode::russia, u"9001234567"_s, true, u"(900) 123-45-67"_s},
        {CountryDialingCode::russia, u"900123456"_s, false, u"(900) 123-45-6"_s},
        {CountryDialingCode::russia, u"(900) 123-45-67"_s, true, u"(900) 123-45-67"_s},
        {CountryDialingCode::kazakhstan, u"7011234567"_s, true, u"(701) 123-45-67"_s},
        {CountryDialingCode::armenia, u"91234567"_s, true, u"(91) 23-45-67"_s},
        {CountryDialingCode::belarus, u"291234567"_s, true, u"(29) 123-45-67"_s},
        {CountryDialingCode::kyrgyzstan, u"555123456"_s, true, u"(555) 12-34-56"_s},
        {CountryDialingCode::uzbekistan, u"901234567"_s, true, u"(90) 123-45-67"_s},
        {CountryDialingCode::china, u"13912345678"_s, true, u"(1391)-234-5678"_s},
        {CountryDialingCode::georgia, u"555123456"_s, true, u"(555) 123-456"_s},
        {CountryDialingCode::georgia, u"5551234567"_s, false, u"(555) 123-456"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The result of find is dereferenced unchecked, so a country added to this table must also
        // be in phoneCountries().
        const auto country =
            *std::ranges::find(phoneCountries(), c.country, &PhoneCountry::country);
        EXPECT_EQ(isValidPhone(country, c.typed), c.valid);
        EXPECT_EQ(applyPhoneMask(country.mask, c.typed), c.shown);
    }
    EXPECT_EQ(phoneCountries().size(), 8);
    EXPECT_EQ(phoneCountries().front().country, CountryDialingCode::russia);
    // The list order matters here: index 2 is Armenia. Brackets and dashes go and the calling code
    // comes first, so 374 and 91234567 give 37491234567.
    EXPECT_EQ(phoneDigits(phoneCountries()[2], u"(91) 23-45-67"_s), u"37491234567"_s);
    EXPECT_EQ(countryFlagAsset(CountryDialingCode::china),
              u"assets/country_flags/flag_china.svg"_s);
    EXPECT_EQ(countryName(CountryDialingCode::kyrgyzstan, Language::ru), u"Киргизия"_s);
}

TEST(LogMasking, PhonesKeepOnlyTheirEnds)
{
    // Three leading and two trailing digits stay, so 11 digits leave six stars. "123" is too short
    // to have a hidden middle and is starred completely.
    EXPECT_EQ(maskedPhone(u"79001234567"_s), u"790******67"_s);
    EXPECT_EQ(maskedPhone(u"123"_s), u"***"_s);
}

} // namespace
} // namespace kelvara::auth
