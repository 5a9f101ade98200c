#pragma once

#include "base/failures/failure.h"
#include "base/language.h"

#include <QString>

#include <expected>

namespace kelvara {

// The texts of one UI language. Count-free texts live in each feature's texts table
// (texts_table.h); count-dependent ones follow the language's plural rules here.
class LocalizedTexts {
public:
    LocalizedTexts() = default; // English
    explicit LocalizedTexts(Language language)
        : m_language(language)
    {
    }

    // The texts for a locale name ("ru", "ru_RU", "en-US"); only the language counts.
    // Fails with a text naming the locale for any other language.
    [[nodiscard]] static std::expected<LocalizedTexts, QString>
    forLocale(const QString &localeName);

    [[nodiscard]] Language language() const { return m_language; }
    [[nodiscard]] bool isRussian() const { return m_language == Language::ru; }
    // "ru" or "en": the locale given to the plural rules.
    [[nodiscard]] QString localeName() const;

    [[nodiscard]] QString participantsCountText(qint64 count) const;
    [[nodiscard]] QString participantsCountWithZeroText(qint64 count) const;
    [[nodiscard]] QString answersCountText(qint64 count) const;
    [[nodiscard]] QString votedCountText(qint64 count) const;
    [[nodiscard]] QString hoursCountText(qint64 count) const;
    [[nodiscard]] QString minutesCountText(qint64 count) const;
    [[nodiscard]] QString minutesInMeetingText(qint64 count) const;
    [[nodiscard]] QString selectedMessagesText(qint64 count) const;

    friend bool operator==(const LocalizedTexts &, const LocalizedTexts &) = default;

private:
    Language m_language = Language::en;
};

// The failure's message in the texts' language.
[[nodiscard]] inline QString messageFor(const Failure &failure, const LocalizedTexts &texts)
{
    return failureMessage(failure, texts.language());
}

} // namespace kelvara
