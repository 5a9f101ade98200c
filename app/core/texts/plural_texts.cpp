#include "core/texts/plural_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

PluralTexts russianTexts()
{
    PluralTexts t;
    t.participantsCount = {
        {}, u"%1 участник"_s, {}, u"%1 участника"_s, u"%1 участников"_s, u"%1 участника"_s};
    t.participantsCountWithZero = {u"0 участников"_s, u"%1 участник"_s,   u"2 участника"_s,
                                   u"%1 участника"_s, u"%1 участников"_s, u"%1 участников"_s};
    t.answersCount = {{}, u"%1 ответ"_s, {}, u"%1 ответа"_s, u"%1 ответов"_s, u"%1 ответа"_s};
    t.votedCount = {{},
                    u"Проголосовал %1 участник"_s,
                    {},
                    u"Проголосовало %1 участника"_s,
                    u"Проголосовали %1 участников"_s,
                    u"Проголосовали %1 участника"_s};
    t.hoursCount = {u"0 часов"_s, u"%1 час"_s,   u"2 часа"_s,
                    u"%1 часа"_s, u"%1 часов"_s, u"%1 часов"_s};
    t.minutesCount = {u"0 минут"_s,   u"%1 минута"_s, u"2 минуты"_s,
                      u"%1 минуты"_s, u"%1 минут"_s,  u"%1 минут"_s};
    t.minutesInMeeting = {{},
                          u"На встрече %1 минуту"_s,
                          {},
                          u"На встрече %1 минуты"_s,
                          u"На встрече %1 минут"_s,
                          u"На встрече %1 минуты"_s};
    t.selectedMessages = {{},
                          u"Выбрано %1 сообщение"_s,
                          {},
                          u"Выбрано %1 сообщения"_s,
                          u"Выбрано %1 сообщений"_s,
                          u"Выбрано %1 сообщения"_s};
    return t;
}

PluralTexts englishTexts()
{
    PluralTexts t;
    t.participantsCount = {{},
                           u"%1 participant"_s,
                           {},
                           u"%1 participants"_s,
                           u"%1 participants"_s,
                           u"%1 participants"_s};
    t.participantsCountWithZero = {
        u"0 participants"_s,  u"1 participant"_s,   {},
        u"%1 participants"_s, u"%1 participants"_s, u"%1 participants"_s};
    t.answersCount = {{}, u"%1 answer"_s, {}, {}, {}, u"%1 answers"_s};
    t.votedCount = {{}, u"%1 participant voted"_s, {}, {}, {}, u"%1 participants voted"_s};
    t.hoursCount = {u"0 hours"_s,  u"1 hour"_s,   u"2 hours"_s,
                    u"%1 hours"_s, u"%1 hours"_s, u"%1 hours"_s};
    t.minutesCount = {u"0 minutes"_s,  u"1 minute"_s,   u"2 minutes"_s,
                      u"%1 minutes"_s, u"%1 minutes"_s, u"%1 minutes"_s};
    t.minutesInMeeting = {{}, u"There is 1 minute in the meeting"_s,   {}, {},
                          {}, u"There are %1 minutes in the meeting"_s};
    t.selectedMessages = {{}, u"Selected %1 message"_s, {}, {}, {}, u"Selected %1 messages"_s};
    return t;
}

} // namespace

const PluralTexts &pluralTextsOf(Language language)
{
    static const PluralTexts russian = russianTexts();
    static const PluralTexts english = englishTexts();
    return language == Language::ru ? russian : english;
}

} // namespace kelvara
