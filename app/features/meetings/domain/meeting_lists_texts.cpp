/*
 * Fills the Russian and English sets of the meeting lists' texts, one constant object each, with
 * the same fields in the same order. Many entries are whole labels, but the visit and plan entries
 * are pieces of a sentence, which visitedText, compactVisitedText and plannedText join to a date
 * or time without adding a blank. The blanks at the ends of those pieces are therefore part of the
 * wording. Which piece is used is decided in those functions, not here.
 */
#include "features/meetings/domain/meeting_lists_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

// Designated initialisers have to follow the order in which the struct declares its fields. By the
// language's rules a field left out becomes an empty string rather than an error, so a new text
// needs an entry in both sets. visitedAt carries a blank on both sides because it stands between a
// date and a time.
const MeetingListsTexts MeetingListsTexts::russian{
    .plannedTab = u"Запланированные"_s,
    .favouritesTab = u"Избранные"_s,
    .historyTab = u"История"_s,
    .noPlannedTitle = u"Нет запланированных встреч"_s,
    .noPlannedHint = u"В настоящее время у вас нет запланированных встреч. Проверьте позже или "
                     u"запланируйте новую встречу."_s,
    .noFavouritesTitle = u"Избранных встреч нет"_s,
    .noFavouritesHint = u"Нажмите на звёздочку на карточке встречи, и она добавится в избранные"_s,
    .noHistoryTitle = u"Пока нет ни одной встречи"_s,
    .noHistoryHint = u"Создайте свою первую встречу, и она отобразится в этом списке"_s,
    .connectToCall = u"Подключиться к звонку"_s,
    .connect = u"Подключиться"_s,
    .more = u"Подробнее"_s,
    .duration = u"Продолжительность"_s,
    .copyMeetingLink = u"Скопировать ссылку на встречу"_s,
    .removeFromFavourites = u"Убрать из избранных встреч"_s,
    .removeFromHistory = u"Убрать из истории"_s,
    .visitedToday = u"Вы были сегодня в "_s,
    .visitedYesterday = u"Вы были вчера в "_s,
    .visitedOn = u"Вы были "_s,
    .visitedAt = u" в "_s,
    .plannedToday = u"Состоится сегодня в "_s,
    .plannedTomorrow = u"Состоится завтра в "_s,
    .plannedOn = u"Состоится "_s,
    .lessThanAMinute = u"меньше минуты"_s,
    .deleteQuestion = u"Хотите удалить встречу?"_s,
    .deleteConfirm = u"Удалить"_s,
    .deleteKeep = u"Оставить"_s,
    .compactToday = u"Cегодня "_s, // starts with a Latin C, kept as written
    .compactYesterday = u"Вчера "_s,
    .copyLink = u"Скопировать ссылку"_s,
};

// visitedAt serves both forms of the visit line: "You were on " + "03.03.24" + " at " + "09:05",
// and on the compact card the same without the first piece. plannedOn needs no such joint, as
// plannedText formats date and time in one go.
const MeetingListsTexts MeetingListsTexts::english{
    .plannedTab = u"Scheduled meetings"_s,
    .favouritesTab = u"Favorites"_s,
    .historyTab = u"History"_s,
    .noPlannedTitle = u"No planned meetings"_s,
    .noPlannedHint = u"You currently have no meetings scheduled. Check back later or schedule a "
                     u"new meeting."_s,
    .noFavouritesTitle = u"No favorite meetings"_s,
    .noFavouritesHint = u"Tap the star on a meeting card to add it to favorites"_s,
    .noHistoryTitle = u"No meetings yet"_s,
    .noHistoryHint = u"Create your first meeting, and it will appear in this list"_s,
    .connectToCall = u"Connect to the call"_s,
    .connect = u"Connect"_s,
    .more = u"More"_s,
    .duration = u"Duration"_s,
    .copyMeetingLink = u"Copy the link to the meeting"_s,
    .removeFromFavourites = u"Remove from favorite meetings"_s,
    .removeFromHistory = u"Remove from History"_s,
    .visitedToday = u"You were today at "_s,
    .visitedYesterday = u"You were yesterday at "_s,
    .visitedOn = u"You were on "_s,
    .visitedAt = u" at "_s,
    .plannedToday = u"Will be held today at "_s,
    .plannedTomorrow = u"Will be held tomorrow at "_s,
    .plannedOn = u"Will be held on "_s,
    .lessThanAMinute = u"less than a minute"_s,
    .deleteQuestion = u"Do you want to delete the meeting?"_s,
    .deleteConfirm = u"Delete"_s,
    .deleteKeep = u"Keep"_s,
    .compactToday = u"Today "_s,
    .compactYesterday = u"Yesterday "_s,
    .copyLink = u"Copy link"_s,
};

} // namespace kelvara::meetings
