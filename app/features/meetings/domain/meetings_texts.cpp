/*
 * Gives the meeting name, type and option labels in Russian and English, as two constant sets with
 * the same fields.
 */
#include "features/meetings/domain/meetings_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

// The entries follow the struct's field order, as designated initialisers must. A field added to
// the struct stays an empty string until it is given an entry here and in the English set.
const MeetingsTexts MeetingsTexts::russian{
    .meetingName = u"Название встречи"_s,
    .allOnScreen = u"Обычная"_s,
    .webinar = u"Вебинар"_s,
    .broadcast = u"Трансляция"_s,
    .permanentMeeting = u"Постоянная встреча"_s,
    .privateMeeting = u"Закрытая встреча"_s,
    .waitingRoom = u"Комната ожидания"_s,
    .authorizedUsersOnly = u"Только авторизованные пользователи"_s,
    .forAuthorizedUsers = u"Для авторизованных пользователей"_s,
};

const MeetingsTexts MeetingsTexts::english{
    .meetingName = u"Meeting name"_s,
    .allOnScreen = u"Regular"_s,
    .webinar = u"Webinar"_s,
    .broadcast = u"Broadcast"_s,
    .permanentMeeting = u"Standing meeting"_s,
    .privateMeeting = u"Private meeting"_s,
    .waitingRoom = u"Waiting room"_s,
    .authorizedUsersOnly = u"Authorized users only"_s,
    .forAuthorizedUsers = u"For authorized users"_s,
};

} // namespace kelvara::meetings
