#include "features/meetings/domain/meetings_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

const MeetingsTexts MeetingsTexts::russian{
    .meetingName = u"Название встречи"_s,
    .allOnScreen = u"Все на экране"_s,
    .webinar = u"Вебинар"_s,
    .broadcast = u"Трансляция"_s,
    .permanentMeeting = u"Постоянная встреча"_s,
    .privateMeeting = u"Закрытая встреча"_s,
    .waitingRoom = u"Комната ожидания"_s,
    .authorizedUsersOnly = u"Только для авторизованных пользователей"_s,
    .createMeeting = u"Создать встречу"_s,
};

const MeetingsTexts MeetingsTexts::english{
    .meetingName = u"Meeting name"_s,
    .allOnScreen = u"All on screen"_s,
    .webinar = u"Webinar"_s,
    .broadcast = u"Broadcast"_s,
    .permanentMeeting = u"Permanent meeting"_s,
    .privateMeeting = u"Private meeting"_s,
    .waitingRoom = u"Waiting room"_s,
    .authorizedUsersOnly = u"Authorized users only"_s,
    .createMeeting = u"Create meeting"_s,
};

} // namespace kelvara::meetings
