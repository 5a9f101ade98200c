#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

using CountText = QString (*)(const LocalizedTexts &, qint64);

#define COUNT_TEXT(name) [](const LocalizedTexts &t, qint64 n) { return t.name(n); }

struct PluralCase {
    Language language;
    CountText text;
    qint64 count;
    QString expected;
};

TEST(PluralTexts, PickTheFormOfTheCountInEachLanguage)
{
    const LocalizedTexts ru(Language::ru);
    const LocalizedTexts en(Language::en);
    const PluralCase cases[] = {
        {Language::ru, COUNT_TEXT(hoursCountText), 0, u"0 часов"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 1, u"1 час"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 2, u"2 часа"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 3, u"3 часа"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 5, u"5 часов"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 11, u"11 часов"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 21, u"21 час"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 22, u"22 часа"_s},
        {Language::ru, COUNT_TEXT(hoursCountText), 112, u"112 часов"_s},
        {Language::en, COUNT_TEXT(hoursCountText), 0, u"0 hours"_s},
        {Language::en, COUNT_TEXT(hoursCountText), 1, u"1 hour"_s},
        {Language::en, COUNT_TEXT(hoursCountText), 2, u"2 hours"_s},
        {Language::en, COUNT_TEXT(hoursCountText), 21, u"21 hours"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 0, u"0 участников"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 1, u"1 участник"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 2, u"2 участника"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 5, u"5 участников"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 101, u"101 участник"_s},
        {Language::ru, COUNT_TEXT(participantsCountText), 111, u"111 участников"_s},
        {Language::ru, COUNT_TEXT(participantsCountWithZeroText), 0, u"0 участников"_s},
        {Language::ru, COUNT_TEXT(votedCountText), 24, u"Проголосовало 24 участника"_s},
        {Language::ru, COUNT_TEXT(minutesCountText), 1, u"1 минута"_s},
        {Language::ru, COUNT_TEXT(minutesCountText), 14, u"14 минут"_s},
        {Language::ru, COUNT_TEXT(minutesInMeetingText), 0, u"На встрече 0 минут"_s},
        {Language::ru, COUNT_TEXT(minutesInMeetingText), 2, u"На встрече 2 минуты"_s},
        {Language::ru, COUNT_TEXT(minutesInMeetingText), 21, u"На встрече 21 минуту"_s},
        {Language::ru, COUNT_TEXT(minutesInMeetingText), 25, u"На встрече 25 минут"_s},
        {Language::en, COUNT_TEXT(minutesInMeetingText), 1, u"There is 1 minute in the meeting"_s},
        {Language::en, COUNT_TEXT(minutesInMeetingText), 0,
         u"There are 0 minutes in the meeting"_s},
        {Language::en, COUNT_TEXT(selectedMessagesText), 1, u"Selected 1 message"_s},
        {Language::en, COUNT_TEXT(selectedMessagesText), 3, u"Selected 3 messages"_s},
        {Language::en, COUNT_TEXT(answersCountText), 1000000, u"1000000 answers"_s},
    };
    for (const auto &c : cases) {
        const LocalizedTexts &texts = c.language == Language::ru ? ru : en;
        EXPECT_EQ(c.text(texts, c.count), c.expected) << c.count;
    }
}

TEST(LocalizedTexts, LoadByLanguageOfTheLocale)
{
    EXPECT_EQ(LocalizedTexts::forLocale(u"ru_RU"_s), LocalizedTexts(Language::ru));
    EXPECT_EQ(LocalizedTexts::forLocale(u"en-US"_s), LocalizedTexts(Language::en));
    EXPECT_EQ(LocalizedTexts::forLocale(u"ru"_s)->localeName(), u"ru"_s);
    const auto german = LocalizedTexts::forLocale(u"de_DE"_s);
    ASSERT_FALSE(german.has_value());
    EXPECT_EQ(german.error(), u"Unsupported locale \"de_DE\""_s);
    EXPECT_EQ(messageFor(UserBannedFailure{}, LocalizedTexts(Language::ru)),
              u"Вы были заблокированы"_s);
}

TEST(LocalizationScope, NearestScopeGivesTheTextsAndAnnouncesRealSwitchesOnly)
{
    QObject root;
    QObject inner(&root);
    QObject leaf(&inner);
    auto *scope = new LocalizationScope(&root, LocalizedTexts(Language::ru));
    EXPECT_TRUE(localizedTextsOf(&leaf).isRussian());

    new LocalizationScope(&inner, LocalizedTexts(Language::en));
    EXPECT_FALSE(localizedTextsOf(&leaf).isRussian());

    int switched = 0;
    onLanguageChange(&root, [&switched] { ++switched; });
    switched = 0;
    scope->setTexts(LocalizedTexts(Language::ru));
    scope->setTexts(LocalizedTexts(Language::en));
    EXPECT_EQ(switched, 1);

    QObject outside;
    EXPECT_EQ(localizedTextsOf(&outside).language(), Language::en);
}

} // namespace
} // namespace kelvara
