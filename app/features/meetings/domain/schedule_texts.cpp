/*
 * Fills the scheduling form's texts in Russian and English, one constant object per language with
 * the same fields in the same order. Wording for a meeting and for a broadcast stands side by
 * side, as in title and broadcastTitle or nameRequired and broadcastNameRequired, so a change to
 * one of a pair may concern the other. Only privateTip carries line breaks of its own.
 */
#include "features/meetings/domain/schedule_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

// The entries must keep the struct's declaration order, or the designated initialisers do not
// compile. The two literals of privateTip are joined at compile time: the break in the source adds
// nothing to the text, the \n marks make its four lines, and the blank before the closing quote
// keeps "вместо" and "единой" apart.
const ScheduleTexts ScheduleTexts::russian{
    .title = u"Запланировать"_s,
    .broadcastTitle = u"Запланировать трансляцию"_s,
    .subtitle = u"Создание новой встречи заранее"_s,
    .meetingName = u"Название встречи"_s,
    .broadcastName = u"Название"_s,
    .nameHint = u"Введите данные"_s,
    .nameRequired = u"Придумайте название для встречи"_s,
    .broadcastNameRequired = u"Придумайте название для трансляции"_s,
    .addDescription = u"Добавить описание"_s,
    .description = u"Описание"_s,
    .descriptionHint = u"Расскажите, о чём будет встреча"_s,
    .timeAndDate = u"Время и дата"_s,
    .allDay = u"Весь день"_s,
    .repeat = u"Повторять"_s,
    .repeatOnWeekdays = u"Повторять по будням"_s,
    .repeatDuration = u"Как долго повторять:"_s,
    .always = u"Всегда"_s,
    .until = u"До"_s,
    .participants = u"Участники"_s,
    .emailHint = u"Начните вводить e-mail"_s,
    .broadcastParticipantsTip = u"Участники смогут выступать и показывать экран"_s,
    .meetingType = u"Тип встречи"_s,
    .typeOpen = u"Открытая"_s,
    .typeStandard = u"Стандартная"_s,
    .typePrivate = u"Закрытая"_s,
    .typeAuthorizedOnly = u"Только авторизованные пользователи"_s,
    .privateTip = u"Генерируйте уникальные ссылки\nдля приглашения каждого\nпользователя вместо "
                  u"единой\nссылки для всех"_s,
    .waitingRoom = u"Комната ожидания"_s,
    .scheduleMeeting = u"Запланировать встречу"_s,
    .save = u"Сохранить"_s,
    .back = u"Назад"_s,
    .scheduled = u"Встреча запланирована"_s,
};

// A field missing here would be an empty string in English only, so the set has to grow together
// with the Russian one. The breaks in privateTip are placed for this wording, whose longest line
// has 24 characters against 29 in Russian; a new wording needs its breaks placed anew.
const ScheduleTexts ScheduleTexts::english{
    .title = u"Schedule"_s,
    .broadcastTitle = u"Schedule broadcast"_s,
    .subtitle = u"Create a new meeting in advance"_s,
    .meetingName = u"Meeting name"_s,
    .broadcastName = u"Name"_s,
    .nameHint = u"Enter details"_s,
    .nameRequired = u"Come up with a name for your meeting"_s,
    .broadcastNameRequired = u"Come up with a name for the broadcast"_s,
    .addDescription = u"Add description"_s,
    .description = u"Description"_s,
    .descriptionHint = u"Enter the meeting topic"_s,
    .timeAndDate = u"Time and date"_s,
    .allDay = u"All day"_s,
    .repeat = u"Repeat"_s,
    .repeatOnWeekdays = u"Repeat on weekdays"_s,
    .repeatDuration = u"Repeat duration:"_s,
    .always = u"Always"_s,
    .until = u"Until"_s,
    .participants = u"Participants"_s,
    .emailHint = u"Start typing e-mail"_s,
    .broadcastParticipantsTip = u"Participants can present and share their screen"_s,
    .meetingType = u"Meeting type"_s,
    .typeOpen = u"Open"_s,
    .typeStandard = u"Standard"_s,
    .typePrivate = u"Private"_s,
    .typeAuthorizedOnly = u"Authorized users only"_s,
    .privateTip = u"Generate unique links\nfor inviting each user\ninstead of a single "
                  u"link\nfor everyone"_s,
    .waitingRoom = u"Waiting room"_s,
    .scheduleMeeting = u"Schedule a meeting"_s,
    .save = u"Save"_s,
    .back = u"Back"_s,
    .scheduled = u"Meeting has been scheduled"_s,
};

} // namespace kelvara::meetings
