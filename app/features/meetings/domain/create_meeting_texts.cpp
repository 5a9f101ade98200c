/*
 * Holds the two language tables behind CreateMeetingTexts, one complete set of strings for Russian
 * and one for English. Neither has logic or falls back on the other: a text left out of one table
 * is simply an empty string there. Designated initializers must follow the order in which the
 * struct declares its fields, so a new text goes into the same place in the header and in both
 * tables. Facts stated in a sentence, such as the 24 hours after which a link is deleted, are
 * repeated per language and have to be changed together.
 */
#include "features/meetings/domain/create_meeting_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

const CreateMeetingTexts CreateMeetingTexts::russian{
    .newVideoMeeting = u"Новая видеовстреча"_s,
    .newVideoMeetingHint = u"Начнется прямо сейчас, отправьте ссылку участникам"_s,
    .withSettings = u"С настройками"_s,
    .withSettingsHint = u"Задать параметры встречи"_s,
    .schedule = u"Запланировать"_s,
    .scheduleHint = u"Создать встречу заранее"_s,
    .connect = u"Подключиться"_s,
    .connectHint = u"По ссылке или коду"_s,
    .meetingWithSettings = u"Встреча с настройками"_s,
    .createNewMeeting = u"Создание новой встречи"_s,
    .enterName = u"Введите название"_s,
    .meetingType = u"Тип встречи"_s,
    .permanentHint = u"Если выключено, ссылка на встречу будет удалена через 24 часа"_s,
    .privateHint =
        u"Если включено, встреча будет доступна только по приглашениям или уникальным ссылкам"_s,
    .waitingRoomHint = u"Перед входом пользователи будут помещены в зал ожидания.\u2028"
                       u"Вы сами решаете, кого подключить к встрече."_s,
    .authorizedUsersHint = u"Присоединиться смогут только авторизованные пользователи"_s,
    .createAndStart = u"Создать и начать встречу"_s,
    .createNow = u"Создать сейчас"_s,
    .accessStandard = u"Стандартная"_s,
    .accessOpen = u"Открытая"_s,
    .accessPrivate = u"Закрытая"_s,
    .accessAuthorizedOnly = u"Только авторизованные пользователи"_s,
    .accessPrivateTooltip = u"Генерируйте уникальные ссылки\nдля приглашения каждого\n"
                            u"пользователя вместо единой\nссылки для всех"_s,
    .meetingScheduled = u"Встреча создана"_s,
    .timeAndDate = u"Время и дата"_s,
    .copyLink = u"Копировать ссылку"_s,
    .broadcastCreated = u"Трансляция создана"_s,
    .participantLink = u"Ссылка для участников"_s,
    .viewerLink = u"Ссылка для зрителей"_s,
    .participantLinkCopied = u"Ссылка для участников скопирована"_s,
    .meetingLinkCopied = u"Ссылка встречи скопирована"_s,
    .viewerLinkCopied = u"Ссылка для зрителей скопирована"_s,
    .broadcastHint = u"Перед трансляцией добавленным участникам придёт напоминание на почту. "
                     u"Ссылку\u00A0для зрителей необходимо отправить вручную."_s,
    .showInScheduled = u"Показать в запланированных"_s,
    .quickMeeting = u"Быстрая встреча"_s,
    .webinars = u"Вебинары"_s,
    .planning = u"Планирование"_s,
    .call = u"Позвонить"_s,
    .ipTelephony = u"IP-телефония"_s,
    .inDevelopment = u"В разработке"_s,
    // The page's subtitle has a Latin "c".
    .pageWithSettings = u"Встреча c настройками"_s,
    .nameHelper = u"Придумайте название для встречи"_s,
    .pagePrivateHint =
        u"Если включено, встреча будет доступна только авторизованным пользователям по ссылкам-приглашениям"_s,
    .privateNeedsMarketplace = u"Доступно только для авторизованных пользователей Dravona"_s,
};

// The same fields in the same order as the Russian table, with the special characters placed to
// suit the English wording: the no-break space of broadcastHint sits between "viewer" and "link"
// here. meetingWithSettings and pageWithSettings read alike in this table but remain separate
// fields, because their Russian strings differ by one character; merging them would change a shown
// text. The same goes for privateHint and pagePrivateHint, which differ in both languages: the
// first speaks of invitations or unique links, the second of authorized users coming through
// invitation links.
const CreateMeetingTexts CreateMeetingTexts::english{
    .newVideoMeeting = u"New video meeting"_s,
    .newVideoMeetingHint = u"Starts right now, send the link to participants"_s,
    .withSettings = u"With settings"_s,
    .withSettingsHint = u"Set meeting parameters"_s,
    .schedule = u"Schedule"_s,
    .scheduleHint = u"Schedule a meeting in advance"_s,
    .connect = u"Connect"_s,
    .connectHint = u"Via link or code"_s,
    .meetingWithSettings = u"Meeting with settings"_s,
    .createNewMeeting = u"Create a new meeting"_s,
    .enterName = u"Enter name"_s,
    .meetingType = u"Meeting type"_s,
    .permanentHint = u"If disabled, the meeting link will be deleted after 24 hours"_s,
    .privateHint =
        u"If enabled, the meeting will be available only by invitation or unique links"_s,
    .waitingRoomHint = u"Before entering, users will be placed in the waiting room.\u2028"
                       u"You decide who to connect to the meeting."_s,
    .authorizedUsersHint = u"Only authorized users will be able to join"_s,
    .createAndStart = u"Create and start meeting"_s,
    .createNow = u"Create now"_s,
    .accessStandard = u"Standard"_s,
    .accessOpen = u"Open"_s,
    .accessPrivate = u"Private"_s,
    .accessAuthorizedOnly = u"Authorized users only"_s,
    .accessPrivateTooltip = u"Generate unique links\nfor inviting each user\n"
                            u"instead of a single link\nfor everyone"_s,
    .meetingScheduled = u"Meeting has been scheduled"_s,
    .timeAndDate = u"Time and date"_s,
    .copyLink = u"Copy link"_s,
    .broadcastCreated = u"Broadcast created"_s,
    .participantLink = u"Participant link"_s,
    .viewerLink = u"Viewer link"_s,
    .participantLinkCopied = u"Participant link copied"_s,
    .meetingLinkCopied = u"Meeting link copied"_s,
    .viewerLinkCopied = u"Viewer link copied"_s,
    .broadcastHint = u"Before the broadcast, added participants will receive a reminder via email. "
                     u"The viewer\u00A0link must be sent manually."_s,
    .showInScheduled = u"Show in scheduled"_s,
    .quickMeeting = u"Quick meeting"_s,
    .webinars = u"Webinars"_s,
    .planning = u"Planning"_s,
    .call = u"Call"_s,
    .ipTelephony = u"IP telephony"_s,
    .inDevelopment = u"In development"_s,
    .pageWithSettings = u"Meeting with settings"_s,
    .nameHelper = u"Come up with a name for the meeting"_s,
    .pagePrivateHint =
        u"If enabled, the meeting will only be available to authorized users via invitation links"_s,
    .privateNeedsMarketplace = u"Available only for authorized Dravona users"_s,
};

} // namespace kelvara::meetings
