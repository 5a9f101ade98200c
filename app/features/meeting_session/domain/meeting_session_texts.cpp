/*
 * Defines the constant tables of interface strings for a meeting session, one in Russian and one
 * in English, with the same members filled in both. Code such as alertEventText gets the table for
 * a language through textsIn and reads a member from it, so a new text has to be added to both.
 * The initializers must follow the order in which the members are declared. A member left out of
 * one table can still compile and would then be an empty string in that language only. The marks
 * %1 and %2 are places for values that the reading code puts in with QString::arg.
 */
#include "features/meeting_session/domain/meeting_session_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

const MeetingSessionTexts MeetingSessionTexts::russian{
    .back = u"Назад"_s,
    .cancel = u"Отмена"_s,
    .connect = u"Подключиться"_s,
    .camera = u"Камера"_s,
    .microphone = u"Микрофон"_s,

    .alertJoined = u"Пользователь присоединился к встрече"_s,
    .alertJoinedWaitingRoom = u"Пользователь вошёл в комнату ожидания"_s,
    .alertLeft = u"Пользователь покинул встречу"_s,
    .alertRaisedHand = u"Пользователь поднял руку"_s,
    .alertJustNow = u"Только что"_s,
    .alertMinutesAgo = u"%1 мин. назад"_s,
    .alertHourAgo = u"1 час назад"_s,
    .alertHoursAgoFew = u"%1 часа назад"_s,
    .alertHoursAgoMany = u"%1 часов назад"_s,

    .roleModerator = u"Модератор"_s,
    .roleParticipant = u"Участник"_s,
    .roleSpeaker = u"Докладчик"_s,
    .roleListener = u"Слушатель"_s,
    .sessionRoomTitle = u"Комната"_s,
    .quickMeeting = u"Быстрая встреча"_s,

    .ongoingMeetingTitle = u"Идет конференция"_s,
    .ongoingMeetingHint = u"Нажмите чтобы вернуться"_s,

    .checkConnection = u"Проверьте соединение"_s,
    .tryingToReconnect = u"Попытка восстановить соединение..."_s,
    .reconnectAttempt = u"Попытка подключения %1 из %2"_s,
    .connectionRestored = u"Соединение восстановлено!"_s,
    .cameraTurnedOffTitle = u"Камера отключена"_s,
    .cameraTurnedOffText = u"Модератор выключил Вашу камеру"_s,
    .microphoneTurnedOffTitle = u"Микрофон отключен"_s,
    .microphoneTurnedOffText = u"Модератор выключил Ваш микрофон"_s,
    .screenShareTurnedOffTitle = u"Демонстрация экрана отключена"_s,
    .screenShareTurnedOffText = u"Модератор выключил Вашу демонстрацию экрана"_s,
    .subRoomsClosedTitle = u"Модератор закрыл сессионные комнаты"_s,
    .subRoomsClosedText = u"Все пользователи вернулись в общий зал"_s,
    .trafficSavingTitle = u"Включен режим экономии трафика"_s,
    .trafficSavingText = u"Вы не видите видео остальных участников"_s,
    .meetingLinkCopied = u"Ссылка встречи скопирована"_s,
    .viewerLinkCopied = u"Ссылка для зрителей скопирована"_s,
    .meetingCodeCopied = u"Код встречи скопирован"_s,
    .broadcastStarted = u"Трансляция началась"_s,
    .recordingEndedTitle = u"Запись звонка"_s,
    .recordingEndedText = u"Запись звонка завершена и будет доступна в информации о звонке"_s,
    .becameModerator = u"Вы стали модератором"_s,
    .noLongerModerator = u"Вы больше не модератор"_s,
    .microphoneAllowed = u"Вам разрешено использовать микрофон"_s,
    .microphoneForbidden = u"Вам запретили использовать микрофон"_s,
    .cameraAllowed = u"Вам разрешено использовать камеру"_s,
    .cameraForbidden = u"Вам запретили использовать камеру"_s,
    .screenShareAllowed = u"Вам разрешено демонстрировать экран"_s,
    .screenShareForbidden = u"Вам запретили демонстрировать экран"_s,
    .meetingTypeChanged = u"Тип встречи изменен"_s,
    .meetingTypePrivate = u"Модератор изменил тип встречи на «Закрытая»"_s,
    .meetingTypeAuthorizedOnly =
        u"Модератор изменил тип встречи на «Только авторизованные пользователи»"_s,
    .excludedTitle = u"Вы были исключены"_s,
    .excludedByModerator = u"Модератор исключил вас из встречи"_s,
    .reconnectFailedTitle = u"Вы покинули встречу"_s,
    .reconnectFailedText = u"Не удалось восстановить соединение"_s,
    .webinarEndedTitle = u"Вебинар завершен"_s,
    .webinarEndedText = u"Модератор завершил вебинар"_s,
    .meetingEndedTitle = u"Встреча завершена"_s,
    .meetingEndedText = u"Модератор завершил встречу"_s,
    .moderatorCallTitle = u"Вас зовут в одну из сессионных комнат"_s,

    .screenShareFailedTitle = u"Проверьте ваше соединение"_s,
    .screenShareFailedText = u"Не удалось включить демонстрацию экрана"_s,
    .screenSharePickerTitle = u"Выберите источник для демонстрации"_s,
    .screenNumbered = u"Экран %1"_s,
    .entireScreenTab = u"Весь экран"_s,
    .windowTab = u"Окно"_s,
    .startScreenShare = u"Начать демонстрацию"_s,

    .backgroundPickerTitle = u"Выбор фона"_s,
    .noBackground = u"Без фона"_s,
    .backgroundBlur = u"Размытие фона"_s,
    .sharedBackgroundPrefix = u"Общий фон "_s,
    .ownBackgroundPrefix = u"Свой фон "_s,
    .backgroundUploading = u"Загружается…"_s,
    .uploadBackground = u"Загрузить фон"_s,
    .deleteBackground = u"Удалить"_s,
    .retryUpload = u"Повторить"_s,
    .closeUploadFailure = u"Закрыть"_s,
    .backgroundLimitReached = u"Можно загрузить не больше 10 своих фонов"_s,

    .authorize = u"Авторизация"_s,
    .invitationNotFoundTitle = u"Приглашение не найдено..."_s,
    .invitationNotFoundText = u"Пожалуйста, обратитесь к организатору встречи"_s,
    .privateMeetingTitle = u"Закрытая встреча"_s,
    .privateMeetingText =
        u"Вы не можете присоединиться, доступ только\u2028для авторизованных пользователей"_s,
    .logIn = u"Авторизоваться"_s,
    .noSuchMeetingTitle = u"Такой встречи нет..."_s,
    .noSuchMeetingText = u"Введены недопустимый код встречи или неправильная ссылка. Убедитесь, "
                         u"что всё делаете правильно, и попробуйте снова."_s,

    .joinMeeting = u"Вход на встречу"_s,
    .joinBroadcast = u"Вход на трансляцию"_s,
    .inWaitingRoom = u"Вы в комнате ожидания"_s,
    .waitingRoomExplanation =
        u"Организатор включил комнату ожидания — \u2028вы\u00A0присоединитесь "
        u"к встрече, когда он вам разрешит"_s,
    .analyticsConsent = u"Соглашаюсь с передачей данных для улучшения качества сервиса"_s,
    .meetingStartsIn = u"Встреча начнётся через "_s,
    .cameraPermissionExplanation =
        u"Чтобы пользоваться камерой во время конференций, разрешите приложению \"Kelvara\" "
        u"доступ к камере. Перейдите в Настройки и разрешите использование Камеры."_s,
    // As approved, with its double blank.
    .microphonePermissionExplanation =
        u"Чтобы пользоваться микрофоном во время конференций, разрешите приложению \"Kelvara\"  "
        u"доступ к микрофону. Перейдите в Настройки и разрешите использование Микрофона."_s,
    // The non-breaking spaces keep the short words with the ones after them.
    .leaveWaitingRoomQuestion = u"Вы хотите выйти из\u00A0комнаты ожидания?"_s,
    .leaveWaitingRoomWarning = u"Ваш запрос исчезнет из списка организатора —  если\u00A0решите "
                               u"вернуться, нужно будет подключаться повторно к встрече"_s,
    .leaveWaitingRoom = u"Выйти"_s,
    .stayInWaitingRoom = u"Нет, я передумал"_s,
    .roomLinkEntryTitle = u"Укажите номер встречи \u2028или вставьте ссылку"_s,
    .joinLinkLabel = u"Код встречи или ссылка на неё"_s,
    .joinLinkError = u"Проверьте правильность кода или ссылки"_s,
};

// Placeholders have to match the Russian table, since the same code fills both:
// alertRelativeTimeText passes one number, so alertMinutesAgo turns 5 into "5 minutes ago", and a
// text without its %1 would come out without the number. Word order may differ between languages,
// because arg goes by the number in the mark and not by its position; with 2 and 5,
// reconnectAttempt reads "Connection attempt 2 of 5". alertHoursAgoFew and alertHoursAgoMany are
// equal here but both must be filled, as the choice between them is made by the hour count,
// whatever the language.
const MeetingSessionTexts MeetingSessionTexts::english{
    .back = u"Back"_s,
    .cancel = u"Cancel"_s,
    .connect = u"Connect"_s,
    .camera = u"Camera"_s,
    .microphone = u"Microphone"_s,

    .alertJoined = u"User joined the meeting"_s,
    .alertJoinedWaitingRoom = u"User joined the waiting room"_s,
    .alertLeft = u"User left the meeting"_s,
    .alertRaisedHand = u"User raised his hand"_s,
    .alertJustNow = u"Just now"_s,
    .alertMinutesAgo = u"%1 minutes ago"_s,
    .alertHourAgo = u"1 hour ago"_s,
    .alertHoursAgoFew = u"%1 hours ago"_s,
    .alertHoursAgoMany = u"%1 hours ago"_s,

    .roleModerator = u"Moderator"_s,
    .roleParticipant = u"Participant"_s,
    .roleSpeaker = u"Speaker"_s,
    .roleListener = u"Listener"_s,
    .sessionRoomTitle = u"Room"_s,
    .quickMeeting = u"Quick meeting"_s,

    // The service's notice is Russian in every interface language.
    .ongoingMeetingTitle = u"Идет конференция"_s,
    .ongoingMeetingHint = u"Нажмите чтобы вернуться"_s,

    .checkConnection = u"Check your connection"_s,
    .tryingToReconnect = u"Trying to reconnect..."_s,
    .reconnectAttempt = u"Connection attempt %1 of %2"_s,
    .connectionRestored = u"Connection restored!"_s,
    .cameraTurnedOffTitle = u"Camera is disabled"_s,
    .cameraTurnedOffText = u"The moderator turned off your camera"_s,
    .microphoneTurnedOffTitle = u"Microphone is disabled"_s,
    .microphoneTurnedOffText = u"The moderator turned off your microphone"_s,
    .screenShareTurnedOffTitle = u"Screen sharing is disabled"_s,
    .screenShareTurnedOffText = u"The moderator turned off your screen sharing"_s,
    .subRoomsClosedTitle = u"The moderator has closed the breakout rooms"_s,
    .subRoomsClosedText = u"All users have returned to the main hall"_s,
    .trafficSavingTitle = u"Traffic saving mode enabled"_s,
    .trafficSavingText = u"You don't see the video of other participants"_s,
    .meetingLinkCopied = u"Meeting link copied"_s,
    .viewerLinkCopied = u"Viewer link copied"_s,
    .meetingCodeCopied = u"Meeting code copied"_s,
    .broadcastStarted = u"The broadcast has started"_s,
    .recordingEndedTitle = u"Call recording"_s,
    .recordingEndedText =
        u"Call recording has ended and will be available in the call information"_s,
    .becameModerator = u"You have become a moderator"_s,
    .noLongerModerator = u"You are no longer a moderator"_s,
    .microphoneAllowed = u"You are allowed to use the microphone"_s,
    .microphoneForbidden = u"You have been banned from using the microphone"_s,
    .cameraAllowed = u"You are allowed to use the camera"_s,
    .cameraForbidden = u"You have been banned from using the camera"_s,
    .screenShareAllowed = u"You are allowed to share the screen"_s,
    .screenShareForbidden = u"You are not allowed to share your screen"_s,
    .meetingTypeChanged = u"Meeting type changed"_s,
    .meetingTypePrivate = u"The moderator changed the meeting type to 'Private'"_s,
    .meetingTypeAuthorizedOnly =
        u"The moderator changed the meeting type to 'Authorized Users Only'"_s,
    .excludedTitle = u"You were excluded"_s,
    .excludedByModerator = u"The moderator excluded you from the meeting"_s,
    .reconnectFailedTitle = u"You left the meeting"_s,
    .reconnectFailedText = u"Failed to reconnect"_s,
    .webinarEndedTitle = u"Webinar ended"_s,
    .webinarEndedText = u"Moderator ended the webinar"_s,
    .meetingEndedTitle = u"Meeting ended"_s,
    .meetingEndedText = u"Moderator ended the meeting"_s,
    .moderatorCallTitle = u"You're called to one of the session rooms"_s,

    .screenShareFailedTitle = u"Check your connection"_s,
    .screenShareFailedText = u"Failed to enable screen sharing"_s,
    .screenSharePickerTitle = u"Select a source for the demonstration"_s,
    .screenNumbered = u"Screen %1"_s,
    .entireScreenTab = u"Entire Screen"_s,
    .windowTab = u"Window"_s,
    .startScreenShare = u"Start the demonstration"_s,

    .backgroundPickerTitle = u"Background selection"_s,
    .noBackground = u"No background"_s,
    .backgroundBlur = u"Background blur"_s,
    .sharedBackgroundPrefix = u"Shared background "_s,
    .ownBackgroundPrefix = u"Own background "_s,
    .backgroundUploading = u"Uploading…"_s,
    .uploadBackground = u"Upload a background"_s,
    .deleteBackground = u"Delete"_s,
    .retryUpload = u"Retry"_s,
    .closeUploadFailure = u"Close"_s,
    .backgroundLimitReached = u"You can upload at most 10 backgrounds of your own"_s,

    .authorize = u"Authorization"_s,
    .invitationNotFoundTitle = u"Invitation not found..."_s,
    .invitationNotFoundText = u"Please contact the meeting organizer"_s,
    .privateMeetingTitle = u"Private meeting"_s,
    .privateMeetingText = u"You cannot join, access is only\u2028for authorized users"_s,
    .logIn = u"Log in"_s,
    .noSuchMeetingTitle = u"There is no such meeting..."_s,
    .noSuchMeetingText = u"The meeting code or link entered is invalid. Make sure you're doing it "
                         u"correctly and try again."_s,

    .joinMeeting = u"Join to meeting"_s,
    .joinBroadcast = u"Join the broadcast"_s,
    .inWaitingRoom = u"You are in the waiting room"_s,
    .waitingRoomExplanation =
        u"The host has enabled the waiting room — \u2028you will join the meeting when they "
        u"allow you"_s,
    .analyticsConsent = u"I agree to the transfer of data to improve the quality of service"_s,
    .meetingStartsIn = u"The meeting will start in "_s,
    .cameraPermissionExplanation =
        u"To use the camera during conferences, allow the \"Kelvara\" app access to the camera. "
        u"Go to Settings and grant permission for Camera usage."_s,
    .microphonePermissionExplanation =
        u"To use the microphone during conferences, allow the \"Kelvara\" app access to the "
        u"microphone. Go to Settings and grant permission for Microphone usage."_s,
    .leaveWaitingRoomQuestion = u"Do you want to leave\u00A0the waiting room?"_s,
    .leaveWaitingRoomWarning = u"Your request will disappear from the host's list — if\u00A0you "
                               u"decide to return, you will need to reconnect to the meeting"_s,
    .leaveWaitingRoom = u"Leave"_s,
    .stayInWaitingRoom = u"No, I changed my mind"_s,
    .roomLinkEntryTitle = u"Enter the meeting number \u2028 or paste the link"_s,
    .joinLinkLabel = u"Room id or url"_s,
    .joinLinkError = u"Check if the code or link is correct"_s,
};

} // namespace kelvara::room
