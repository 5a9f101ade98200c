/*
 * Defines the meeting screen's two language tables as constants, each filling the same struct
 * field by field. Designated initialisers tie a text to its field by name, and C++20 requires them
 * in declaration order, so moving a field in the struct means moving it in both tables. A field
 * left out of a table still compiles and is then an empty string. The _s suffix makes a QString
 * over the literal's static data, without a copy on the heap. No text has a %1 marker, so none of
 * them needs arg().
 */
#include "features/meeting_screen/domain/meeting_screen_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

// The Cyrillic is typed directly into the literals, so the file has to stay in the encoding the
// compiler reads. inviteByUniqueLinks sets its own line breaks: two \n make three lines, where the
// English text has none and leaves wrapping to the label. removeGuestsMessage quotes the text of
// authorisedOnly word for word, so a change to one belongs in the other too. Long texts are
// adjacent literals joined at compile time: only the last piece carries _s, and the space between
// two words has to stand inside one of the pieces, as after "Включите" in
// notificationsOffNothingHere.
const MeetingScreenTexts MeetingScreenTexts::russian{
    .inviteByUniqueLinks = u"Пригласите участников\nна встречу по\nуникальным ссылкам"_s,
    .copyLink = u"Копировать ссылку"_s,
    .disableCamera = u"Выключить камеру"_s,
    .enableCamera = u"Включить камеру"_s,
    .disableMicrophone = u"Выключить микрофон"_s,
    .enableMicrophone = u"Включить микрофон"_s,
    .callModerator = u"Позвать модератора"_s,
    .lowerHand = u"Опустить руку"_s,
    .raiseHand = u"Поднять руку"_s,
    .stopScreenShare = u"Отключить демонстрацию экрана"_s,
    .screenShare = u"Демонстрация экрана"_s,
    .meetingParticipants = u"Участники встречи"_s,
    .meetingChat = u"Чат встречи"_s,
    .startRecording = u"Запись встречи"_s,
    .recordingWaitsForMedia = u"Запись начнется, когда кто-то включит микрофон или камеру"_s,
    .meetingManage = u"Управление встречей"_s,
    .reactions = u"Реакции"_s,
    .zoomIn = u"Приблизить"_s,

    .microphoneDevices = u"Микрофон"_s,
    .speakerDevices = u"Динамики"_s,
    .noAudioOutput = u"Отсутствует устройство вывода звука"_s,
    .cameraDevices = u"Камера"_s,

    .moreOptions = u"Дополнительно"_s,
    .settings = u"Настройки"_s,
    .leaveFeedback = u"Оставить отзыв"_s,
    .onlineSupport = u"Онлайн-поддержка"_s,
    .notifications = u"Уведомления"_s,

    .speakerLayout = u"Докладчик"_s,
    .standardLayout = u"Обычный"_s,
    .extendedLayout = u"Расширенный"_s,
    .trafficSaving = u"Экономия трафика"_s,

    .recording = u"Запись"_s,
    .stopRecording = u"Остановить запись"_s,
    .onAir = u"В эфире"_s,
    .notOnAir = u"Не в эфире"_s,
    .broadcastStarting = u"Запускается"_s,
    .broadcastStopping = u"Отключается"_s,
    .broadcastStartingHint = u"Трансляция запускается, это займёт не больше минуты"_s,
    .broadcastStoppingHint = u"Трансляция отключается, это займёт не больше минуты"_s,
    .notOnAirHint = u"Вы не в эфире. Нажмите, чтобы начать трансляцию или скопировать ссылку"_s,
    .participantLink = u"Ссылка для участников"_s,
    .participantLinkCopied = u"Ссылка для участников скопирована"_s,
    .viewerLink = u"Ссылка для зрителей"_s,
    .viewerLinkCopied = u"Ссылка для зрителей скопирована"_s,
    .startBroadcast = u"Начать трансляцию"_s,
    .stopBroadcast = u"Остановить трансляцию"_s,

    .leave = u"Выйти"_s,
    .endBroadcast = u"Завершить трансляцию"_s,
    .endMeetingForAll = u"Завершить встречу для всех"_s,
    .leaveBroadcast = u"Покинуть трансляцию"_s,
    .leaveMeeting = u"Покинуть встречу"_s,
    .leaveBroadcastQuestion = u"Вы действительно хотите покинуть трансляцию?"_s,
    .leaveMeetingQuestion = u"Вы действительно хотите покинуть встречу?"_s,
    .endBroadcastForAllQuestion =
        u"Вы действительно хотите завершить трансляцию для всех участников?"_s,
    .endMeetingForAllQuestion = u"Вы действительно хотите завершить встречу для всех участников?"_s,
    .yes = u"Да"_s,
    .no = u"Нет"_s,

    .microphoneRequest = u"Организатор просит вас включить микрофон"_s,
    .cameraRequest = u"Организатор просит вас включить камеру"_s,
    .turnOn = u"Включить"_s,
    .refuse = u"Отказаться"_s,
    .recordingEndsIn = u"Участники покинули встречу Запись завершится через:"_s,
    .finishRecordingNow = u"Завершить сейчас"_s,
    .continueRecording = u"Продолжить запись"_s,

    .notificationsOffNothingHere =
        u"Сейчас уведомления выключены, поэтому здесь ничего нет. Включите "
        u"уведомления, чтобы знать о подключениях к встрече и поднятии рук."_s,
    .notificationsOffNoNew = u"Сейчас уведомления выключены, поэтому новые уведомления не "
                             u"приходят."_s,
    .turnOnNotifications = u"Включите уведомления"_s,
    .noNotifications = u"Уведомлений нет"_s,

    .muteAll = u"Выключить всем микрофон"_s,
    .allowParticipants = u"Разрешить участникам"_s,
    .general = u"Общие"_s,
    .allowMicrophone = u"Включать микрофон"_s,
    .allowCamera = u"Включать камеру"_s,
    .allowScreenShare = u"Демонстрировать экран"_s,
    .waitingRoom = u"Комната ожидания"_s,
    .authorisedOnly = u"Только авторизованные пользователи"_s,

    .removeGuestsTitle = u"Участники покинут встречу"_s,
    // The labels break lines at U+2028.
    .removeGuestsMessage =
        u"При изменении типа встречи на «Только авторизованные пользователи» "
        u"неавторизованные участники покинут звонок.\u2028Хотите продолжить? Попросите "
        u"участников авторизоваться для возвращения на встречу"_s,
    .continueRemoving = u"Продолжить"_s,
    .cancel = u"Отменить"_s,

    .inviteBySendingLink = u"Пригласите участников, отправив им ссылку"_s,
    .meetingCode = u"Код встречи"_s,
    .giveFloor = u"Дать слово"_s,
    .forbidMicrophone = u"Запретить микрофон"_s,
    .you = u"Вы"_s,
};

// Has the same fields in the same order as the Russian table, so a text added to one has to be
// added to the other. Two fields may read alike here and differ there: enableMicrophone and
// allowMicrophone are both "Enable microphone", but in Russian one is a single action and the
// other a lasting permission, so they can't be merged. The same goes for enableCamera and
// allowCamera. removeGuestsMessage repeats authorisedOnly in escaped quotes, and its U+2028 is a
// line break inside the paragraph, not a visible character.
const MeetingScreenTexts MeetingScreenTexts::english{
    .inviteByUniqueLinks = u"Invite participants to the meeting using unique links"_s,
    .copyLink = u"Copy link"_s,
    .disableCamera = u"Disable camera"_s,
    .enableCamera = u"Enable camera"_s,
    .disableMicrophone = u"Disable microphone"_s,
    .enableMicrophone = u"Enable microphone"_s,
    .callModerator = u"Call a moderator"_s,
    .lowerHand = u"Lower hand"_s,
    .raiseHand = u"Raise hand"_s,
    .stopScreenShare = u"Stop screen share"_s,
    .screenShare = u"Screen share"_s,
    .meetingParticipants = u"Meeting participants"_s,
    .meetingChat = u"Meeting chat"_s,
    .startRecording = u"Start recording"_s,
    .recordingWaitsForMedia =
        u"Recording will start when someone turns on the microphone or camera"_s,
    .meetingManage = u"Meeting manage"_s,
    .reactions = u"Reactions"_s,
    .zoomIn = u"Zoom in"_s,

    .microphoneDevices = u"Microphone"_s,
    .speakerDevices = u"Speakers"_s,
    .noAudioOutput = u"No audio output device"_s,
    .cameraDevices = u"Camera"_s,

    .moreOptions = u"More options"_s,
    .settings = u"Settings"_s,
    .leaveFeedback = u"Leave feedback"_s,
    .onlineSupport = u"Online support"_s,
    .notifications = u"Notifications"_s,

    .speakerLayout = u"Speaker"_s,
    .standardLayout = u"Standard"_s,
    .extendedLayout = u"Extended"_s,
    .trafficSaving = u"Traffic saving"_s,

    .recording = u"Recording"_s,
    .stopRecording = u"Stop recording"_s,
    .onAir = u"On air"_s,
    .notOnAir = u"Not on air"_s,
    .broadcastStarting = u"Starting"_s,
    .broadcastStopping = u"Stopping"_s,
    .broadcastStartingHint = u"The broadcast is starting, this will take no more than a minute"_s,
    .broadcastStoppingHint = u"The broadcast is stopping, this will take no more than a minute"_s,
    .notOnAirHint = u"You are not on air. Tap to start broadcasting or copy the link"_s,
    .participantLink = u"Participant link"_s,
    .participantLinkCopied = u"Participant link copied"_s,
    .viewerLink = u"Viewer link"_s,
    .viewerLinkCopied = u"Viewer link copied"_s,
    .startBroadcast = u"Start broadcast"_s,
    .stopBroadcast = u"Stop broadcast"_s,

    .leave = u"Leave"_s,
    .endBroadcast = u"End the broadcast"_s,
    .endMeetingForAll = u"End the meeting for all"_s,
    .leaveBroadcast = u"Leave the broadcast"_s,
    .leaveMeeting = u"Leave the meeting"_s,
    .leaveBroadcastQuestion = u"Are you sure you want to leave the broadcast?"_s,
    .leaveMeetingQuestion = u"Are you sure you want to leave the meeting?"_s,
    .endBroadcastForAllQuestion =
        u"Are you sure you want to end the broadcast for all participants?"_s,
    .endMeetingForAllQuestion = u"Are you sure you want to end the meeting for all participants?"_s,
    .yes = u"Yes"_s,
    .no = u"No"_s,

    .microphoneRequest = u"The organizer asks you to turn on the microphone"_s,
    .cameraRequest = u"The organizer asks you to turn on the camera"_s,
    .turnOn = u"Turn on"_s,
    .refuse = u"Refuse"_s,
    .recordingEndsIn = u"Participants left the meeting Recording will end in:"_s,
    .finishRecordingNow = u"Finish now"_s,
    .continueRecording = u"Continue recording"_s,

    .notificationsOffNothingHere = u"Notifications are currently turned off, so there's nothing "
                                   u"here. Turn on notifications so you know when participants "
                                   u"join the meeting and raise their hands."_s,
    .notificationsOffNoNew =
        u"Notifications are currently turned off, so new notifications are not coming."_s,
    .turnOnNotifications = u"Turn on notifications"_s,
    .noNotifications = u"No notifications"_s,

    .muteAll = u"Disable all microphones"_s,
    .allowParticipants = u"Allow participants"_s,
    .general = u"General"_s,
    .allowMicrophone = u"Enable microphone"_s,
    .allowCamera = u"Enable camera"_s,
    .allowScreenShare = u"Share screen"_s,
    .waitingRoom = u"Waiting room"_s,
    .authorisedOnly = u"Authorized Users Only"_s,

    .removeGuestsTitle = u"Participants will leave the meeting"_s,
    .removeGuestsMessage =
        u"When changing the meeting type to \"Authorized Users Only\" unauthorized "
        u"participants will be removed from the call. \u2028Do you want to continue? "
        u"Please ask participants to log in to return to the meeting"_s,
    .continueRemoving = u"Continue"_s,
    .cancel = u"Cancel"_s,

    .inviteBySendingLink = u"Invite participants by sending them the link"_s,
    .meetingCode = u"Meeting code"_s,
    .giveFloor = u"Give the floor"_s,
    .forbidMicrophone = u"Forbid microphone"_s,
    .you = u"You"_s,
};

} // namespace kelvara::room
