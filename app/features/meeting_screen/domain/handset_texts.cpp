/*
 * Defines the two language tables, Russian and English, as constant objects with the same fields
 * filled in the same order. The strings hold no placeholders, so they can be shown as they stand.
 * Designated initialisers must follow the order in which the struct declares its fields, and a
 * field left out of one table still compiles and takes its default, so a new text has to be added
 * to both by hand.
 */
#include "features/meeting_screen/domain/handset_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

// Long texts are split into adjacent literals, which the compiler joins before the suffix applies.
// The space at the end of a piece is therefore part of the text: without it two words would run
// together. The name of the on-the-go mode is written out in three strings of each table, so
// renaming it means changing them all.
const HandsetTexts HandsetTexts::russian{
    .participants = u"Участники встречи"_s,
    .screenShare = u"Демонстр. экрана"_s,
    .settings = u"Настройки"_s,
    .share = u"Поделиться"_s,
    .onlineSupport = u"Онлайн-поддержка"_s,
    .support = u"Поддержка"_s,
    .onTheGo = u"Режим «В пути»"_s,
    .alerts = u"Оповещения"_s,
    .overlay = u"Оверлей"_s,
    .turnOnMicrophone = u"Пожалуйста, включите микрофон"_s,

    .endMeetingForAll = u"Завершить встречу для всех"_s,
    .leaveMeeting = u"Покинуть встречу"_s,

    .speakerphone = u"Динамик"_s,
    .earpiece = u"Телефон"_s,
    .headphones = u"Гарнитура"_s,
    .muteSound = u"Отключить звук"_s,
    .returnToCall = u"Вернуться к звонку"_s,

    .shareMeetingLink = u"Поделитесь ссылкой на встречу или отправьте участникам уведомление о "
                        u"том, что встреча началась."_s,
    .shareLink = u"Поделиться"_s,
    .done = u"Готово"_s,
    .meetingContinues = u"Встреча идет"_s,

    .onTheGoEnabledTitle = u"Вы включили режим «В пути»"_s,
    .onTheGoEnabledText = u"Оставили для вас самые важные кнопки, а также выключили видео, чтобы "
                          u"вы не отвлекались."_s,
    .thankYou = u"Спасибо"_s,
    .handLowered = u"Рука опущена"_s,
    .handRaised = u"Рука поднята"_s,
    .audioMuted = u"Звук выключен"_s,
    .audioOutput = u"Вывод звука"_s,
    .microphoneOff = u"Микрофон выключен"_s,
    .microphoneOn = u"Микрофон включен"_s,
    .end = u"Завершить"_s,
    .disableOnTheGo = u"Отключить режим «В пути»"_s,
};

// share and shareLink read the same here and in the Russian table, but they are separate fields,
// and changing one leaves the other as it was.
const HandsetTexts HandsetTexts::english{
    .participants = u"Participants"_s,
    .screenShare = u"Screen share"_s,
    .settings = u"Settings"_s,
    .share = u"Share"_s,
    .onlineSupport = u"Online support"_s,
    .support = u"Support"_s,
    .onTheGo = u"«On-The-Go» Mode"_s,
    .alerts = u"Alerts"_s,
    .overlay = u"Overlay"_s,
    .turnOnMicrophone = u"Please turn on your microphone"_s,

    .endMeetingForAll = u"End the meeting for all"_s,
    .leaveMeeting = u"Leave the meeting"_s,

    .speakerphone = u"Speakerphone"_s,
    .earpiece = u"Earpiece"_s,
    .headphones = u"Headphones"_s,
    .muteSound = u"Mute the sound"_s,
    .returnToCall = u"Return to Call"_s,

    .shareMeetingLink = u"Share the meeting link or send participants a notification that the "
                        u"meeting has started."_s,
    .shareLink = u"Share"_s,
    .done = u"Done"_s,
    .meetingContinues = u"The meeting continues"_s,

    .onTheGoEnabledTitle = u"You Have Enabled On-The-Go Mode"_s,
    .onTheGoEnabledText = u"We've left the most important buttons for you and turned off the "
                          u"video to keep you focused."_s,
    .thankYou = u"Thank you"_s,
    .handLowered = u"Hand Lowered"_s,
    .handRaised = u"Hand Raised"_s,
    .audioMuted = u"Audio Muted"_s,
    .audioOutput = u"Audio Output"_s,
    .microphoneOff = u"Microphone off"_s,
    .microphoneOn = u"Microphone on"_s,
    .end = u"End"_s,
    .disableOnTheGo = u"Disable On-The-Go Mode"_s,
};

} // namespace kelvara::room
