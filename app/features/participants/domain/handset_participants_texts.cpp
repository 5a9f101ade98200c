/*
 * Defines the Russian and the English table of the handset's participants view, each filling every
 * field of the struct.
 */
#include "features/participants/domain/handset_participants_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

// Designated initializers must follow the order in which the struct declares its fields. A field
// left out still compiles and simply stays an empty string, so a new text has to be added to both
// tables by hand.
const HandsetParticipantsTexts HandsetParticipantsTexts::russian{
    .active = u"Активные"_s,
    .banned = u"Заблокированные"_s,
    .waitingRoom = u"Комната ожидания"_s,
    .waitingRoomEmpty = u"Комната ожидания пуста"_s,
    .waitingRoomEmptyHint = u"Пока что никто не отправил запрос на присоединение"_s,
    .bannedEmpty = u"Список заблокированных участников пуст"_s,
    .bannedEmptyHint = u"В настоящее время нет заблокированных участников"_s,
    .blocked = u"Заблокирован"_s,
    .unbanUserQuestion = u"Разблокировать пользователя?"_s,
    .yes = u"Да"_s,
    .no = u"Нет"_s,
    .acceptAll = u"Принять всех"_s,
    .accept = u"Принять"_s,
};

// Like the Russian table, this is a namespace-scope object, so initializers of globals elsewhere
// should not count on it being filled yet.
const HandsetParticipantsTexts HandsetParticipantsTexts::english{
    .active = u"Active"_s,
    .banned = u"Banned"_s,
    .waitingRoom = u"Waiting room"_s,
    .waitingRoomEmpty = u"The waiting room is empty"_s,
    .waitingRoomEmptyHint = u"No one has sent a request to join yet"_s,
    .bannedEmpty = u"The banned participants list is empty"_s,
    .bannedEmptyHint = u"There are no participants currently banned"_s,
    .blocked = u"Blocked"_s,
    .unbanUserQuestion = u"Unban user?"_s,
    .yes = u"Yes"_s,
    .no = u"No"_s,
    .acceptAll = u"Accept all"_s,
    .accept = u"Accept"_s,
};

} // namespace kelvara::room
