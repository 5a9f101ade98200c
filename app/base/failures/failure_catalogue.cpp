#include "base/failures/failure.h"

#include "base/failures/failure_dispatch.h"

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

struct Texts {
    QString ru;
    QString en;
};

// U+2028 keeps the two lines of the authorized-only refusal apart in both languages.
constexpr char16_t kLineSeparator = u'\u2028';

// One line per kind; a kind without its line does not compile.
#define KELVARA_TEXTS(Kind, russian, english)                                                      \
    Texts textsOf(const Kind &)                                                                    \
    {                                                                                              \
        return {russian, english};                                                                 \
    }

KELVARA_TEXTS(CancelledFailure, u"Запрос отменен"_s, u"Request canceled"_s)
KELVARA_TEXTS(UnknownFailure, u"Неизвестная ошибка"_s, u"Unknown error"_s)
KELVARA_TEXTS(ServerErrorFailure, u"Ошибка сервера"_s, u"Server error"_s)
KELVARA_TEXTS(InvalidArgumentFailure, u"Указаны неверные данные"_s,
              u"Incorrect information provided"_s)
KELVARA_TEXTS(DeadlineExceededFailure, u"Истекло время ожидания запроса"_s, u"Request timed out"_s)
KELVARA_TEXTS(NotFoundFailure, u"Запрашиваемые данные не найдены"_s,
              u"The requested data was not found"_s)
KELVARA_TEXTS(AlreadyExistsFailure, u"Объект уже существует"_s, u"The object already exists"_s)
KELVARA_TEXTS(PermissionDeniedFailure, u"Недостаточно прав для выполнения запроса"_s,
              u"Insufficient rights to complete the request"_s)
KELVARA_TEXTS(ResourceExhaustedFailure, u"Ресурс исчерпан"_s, u"Resource exhausted"_s)
KELVARA_TEXTS(FailedPreconditionFailure, u"Невозможно выполнить запрос"_s,
              u"The request cannot be completed"_s)
KELVARA_TEXTS(AbortedFailure, u"Запрос отклонен, повторите попытку"_s,
              u"Request rejected, please try again"_s)
KELVARA_TEXTS(OutOfRangeFailure, u"Недопустимый диапазон"_s, u"Invalid range"_s)
KELVARA_TEXTS(UnimplementedFailure, u"Данный функционал не реализован"_s,
              u"This functionality is not implemented"_s)
KELVARA_TEXTS(InternalFailure, u"Внутренняя ошибка"_s, u"Internal error"_s)
KELVARA_TEXTS(UnavailableFailure, u"Сервис недоступен"_s, u"Service is unavailable"_s)
KELVARA_TEXTS(DataLossFailure, u"Данные утеряны или повреждены"_s, u"Data is lost or corrupted"_s)
KELVARA_TEXTS(UnauthenticatedFailure, u"Данные учетной записи устарели"_s,
              u"Account information is out of date"_s)

KELVARA_TEXTS(UserBannedFailure, u"Вы были заблокированы"_s, u"You have been blocked"_s)
KELVARA_TEXTS(AuthorizedUsersOnlyFailure,
              u"Вы не можете присоединиться, доступ только"_s + kLineSeparator +
                  u"для авторизованных пользователей"_s,
              u"You cannot join, access is only"_s + kLineSeparator + u"for authorized users"_s)
KELVARA_TEXTS(AnotherInviteAcceptedFailure, u"Вы уже приняли другое приглашение"_s,
              u"You have already accepted another invitation"_s)
KELVARA_TEXTS(InviteNotFoundFailure, u"Приглашение не найдено. Обратитесь к создателю встречи."_s,
              u"Invitation not found. Contact the meeting organizer."_s)
KELVARA_TEXTS(
    RoomPrivacyDeniedFailure,
    u"У вас недостаточно прав для создания комнаты с выбранными настройками приватности"_s,
    u"You do not have enough rights to create a room with the selected privacy settings"_s)
KELVARA_TEXTS(InviteAlreadyUsedFailure, u"Ссылка уже использована другим пользователем"_s,
              u"Link has already been used by another user"_s)
KELVARA_TEXTS(NonPermanentRoomFailure, u"Вы не можете добавить временную встречу в избранное"_s,
              u"You cannot add a temporary meeting to your favorites"_s)
KELVARA_TEXTS(UserDoesNotExistFailure, u"Учетная запись не найдена"_s,
              u"The account does not exist"_s)

KELVARA_TEXTS(ConnectionFailure, u"Не удалось установить соединение"_s,
              u"Failed to establish connection"_s)
KELVARA_TEXTS(CreateConnectionFailure, u"Не удалось создать соединение"_s,
              u"Failed to create connection"_s)
KELVARA_TEXTS(ReceiveEventFailure, u"Не удалось получить событие"_s, u"Failed to receive event"_s)
KELVARA_TEXTS(RedirectLoopFailure, u"Адрес перенаправляет запрос по кругу"_s,
              u"The address redirects in a loop"_s)
KELVARA_TEXTS(FirstNameTooShortFailure, u"Имя должно состоять не менее чем из двух символов"_s,
              u"The name must be at least two characters long"_s)
KELVARA_TEXTS(LastNameTooShortFailure, u"Фамилия должна состоять не менее чем из двух символов"_s,
              u"The last name must be at least two characters long"_s)
KELVARA_TEXTS(MiddleNameTooShortFailure,
              u"Отчество должно состоять не менее чем из двух символов"_s,
              u"The middle name must be at least two characters long"_s)
KELVARA_TEXTS(InvalidEmailFailure, u"Неправильно введён e-mail"_s, u"Invalid email entered"_s)
KELVARA_TEXTS(RequiredFieldEmptyFailure, u"Необходимо заполнить"_s, u"Must be filled"_s)
KELVARA_TEXTS(InvalidNameCharactersFailure, u"Только a-Z, а-Я, 0-9, '_', '.', '-'"_s,
              u"Only a-Z, а-Я, 0-9, '_', '.', '-'"_s)
KELVARA_TEXTS(NameRequiredFailure, u"Необходимо заполнить"_s, u"Must be filled"_s)
KELVARA_TEXTS(NameTooShortFailure, u"Имя должно состоять не менее чем из двух символов"_s,
              u"The name must be at least two characters long"_s)
KELVARA_TEXTS(MeetingNameRequiredFailure, u"Придумайте название для встречи"_s,
              u"Come up with a name for your meeting"_s)
KELVARA_TEXTS(InvalidTimeFailure, u"Неверный формат времени"_s, u"Wrong time"_s)
KELVARA_TEXTS(MeetingStartInPastFailure, u"Начало встречи не может быть в прошлом"_s,
              u"The meeting start time cannot be in the past"_s)
KELVARA_TEXTS(BackgroundTooLargeFailure, u"Допустимый размер загружаемого фона до 10 МБ"_s,
              u"The uploaded virtual background must be no larger than 10 MB"_s)
KELVARA_TEXTS(FileTooLargeFailure, u"Допустимый размер файла: не более 100 МБ"_s,
              u"The allowed file size is up to 100 MB"_s)
KELVARA_TEXTS(InvalidFileSizeFailure, u"Недопустимый размер файла"_s, u"Invalid file size"_s)
KELVARA_TEXTS(QuestionRequiredFailure, u"Поле вопроса должно быть заполнено"_s,
              u"The question field must be filled in"_s)
KELVARA_TEXTS(NotEnoughSubRoomsFailure, u"Создайте минимум две комнаты, чтобы продолжить"_s,
              u"Create at least two rooms to continue"_s)

KELVARA_TEXTS(GuestSignInFailure, u"Не удалось войти как гость, попробуйте позже"_s,
              u"Failed to login as guest, please try later"_s)
KELVARA_TEXTS(CodeAttemptsExceededFailure,
              u"Превышено количество попыток ввода - необходимо запросить новый код"_s,
              u"The number of input attempts has been exceeded - you need to request a new code"_s)
KELVARA_TEXTS(CodeExpiredFailure, u"Код устарел — запросите новый, чтобы продолжить"_s,
              u"The code has expired — request a new one to continue"_s)
KELVARA_TEXTS(WrongCodeFailure, u"Введён неверный код"_s, u"The entered code is incorrect"_s)
KELVARA_TEXTS(MarketplaceProfileBlockedFailure,
              u"Не можем отправить код - ваш профиль на Торговой площадке Dravona заблокирован. "
              u"Для решения проблемы обратитесь в службу поддержки Dravona"_s,
              u"Unable to send the code - your profile on the Dravona Marketplace is blocked. "
              u"Please contact Dravona support to resolve the issue"_s)
KELVARA_TEXTS(MarketplaceSignInNeededFailure, u"Зарегистрируйтесь или войдите в профиль на"_s,
              u"Please register or log in to your profile on the"_s)
KELVARA_TEXTS(SendCodeFailure, u"Не удалось отправить код, попробуйте позже"_s,
              u"Failed to send the code, please try again later"_s)
KELVARA_TEXTS(NoDeviceToSendFailure, u"Не удалось отправить код, попробуйте позже"_s,
              u"Failed to send the code, please try again later"_s)
KELVARA_TEXTS(TfaNeededFailure, u"Требуется двухфакторная аутентификация"_s,
              u"Two-factor authentication is required"_s)
KELVARA_TEXTS(RequestCodeFailure, u"Получить код"_s, u"Request code"_s)
KELVARA_TEXTS(SendMessageFailure, u"Не удалось отправить сообщение"_s,
              u"Failed to send the message"_s)
KELVARA_TEXTS(RateSupportFailure, u"Не удалось отправить оценку сотрудника"_s,
              u"Failed to send the employee rating"_s)
KELVARA_TEXTS(CloseChatFailure, u"Не удалось закрыть чат"_s, u"Failed to close the chat"_s)
KELVARA_TEXTS(ChatHistoryFailure, u"Не удалось получить историю чата"_s,
              u"Failed to get chat history"_s)
KELVARA_TEXTS(DeleteMessageFailure, u"Не удалось удалить сообщение"_s,
              u"Failed to delete message"_s)
KELVARA_TEXTS(UploadFileFailure, u"Не удалось загрузить файл"_s, u"Failed to upload the file"_s)
KELVARA_TEXTS(SendFeedbackFailure, u"Не удалось отправить обратную связь, попробуйте позже"_s,
              u"Failed to submit feedback, please try again later"_s)
KELVARA_TEXTS(InvalidPhotoDimensionsFailure, u"Недопустимый размер файла"_s, u"Invalid file size"_s)
KELVARA_TEXTS(LoadReleaseNotesFailure, u"Не удалось загрузить список изменений"_s,
              u"Failed to load release notes"_s)
KELVARA_TEXTS(SaveReleaseNotesVersionFailure,
              u"Не удалось сохранить последнюю просмотренную версию списка изменений"_s,
              u"Failed to save last seen release notes version"_s)
KELVARA_TEXTS(GetReleaseNotesVersionFailure,
              u"Не удалось получить последнюю просмотренную версию списка изменений"_s,
              u"Failed to get last seen release notes version"_s)
KELVARA_TEXTS(UpdateUserDataFailure, u"Не удалось изменить пользовательские данные"_s,
              u"Failed to modify user data"_s)
KELVARA_TEXTS(GetUserDataFailure, u"Не удалось получить данные пользователя"_s,
              u"Failed to get user data"_s)
KELVARA_TEXTS(DeleteUserFailure, u"Не удалось удалить пользователя"_s, u"Failed to delete user"_s)
KELVARA_TEXTS(LoadAvatarFailure, u"Не удалось загрузить аватар"_s, u"Failed to load avatar"_s)
KELVARA_TEXTS(DeleteAvatarFailure, u"Не удалось удалить аватар"_s, u"Failed to delete avatar"_s)

KELVARA_TEXTS(CreatePollFailure, u"Не удалось создать опрос"_s, u"Failed to create poll"_s)
KELVARA_TEXTS(EndPollFailure, u"Не удалось завершить опрос"_s, u"Failed to end poll"_s)
KELVARA_TEXTS(SubmitAnswerFailure, u"Не удалось дать ответ"_s, u"Failed to submit answer"_s)
KELVARA_TEXTS(LoadPollFailure, u"Не удалось загрузить опрос"_s, u"Failed to load the poll"_s)
KELVARA_TEXTS(LoadPollListFailure, u"Не удалось загрузить список опросов"_s,
              u"Failed to load the list of polls"_s)
KELVARA_TEXTS(CreateRoomFailure, u"Не удалось создать комнату"_s, u"Room creation failed"_s)
KELVARA_TEXTS(UpdateRoomFailure, u"Не удалось изменить комнату"_s, u"Update room failed"_s)
KELVARA_TEXTS(RoomTokenFailure, u"Не удалось получить данные для подключения"_s,
              u"Failed to obtain connection information"_s)
KELVARA_TEXTS(JoinRoomFailure, u"Не удалось получить данные о встрече"_s,
              u"Failed to retrieve meeting details"_s)
KELVARA_TEXTS(RoomConnectFailure, u"Не удалось подключиться к комнате"_s,
              u"Connect to room failed"_s)
KELVARA_TEXTS(MuteParticipantTrackFailure, u"Не удалось отключить поток у пользователя"_s,
              u"Couldn't turn off the user's track"_s)
KELVARA_TEXTS(GivePermissionsFailure, u"Не удалось дать права пользователю"_s,
              u"Failed to grant rights to the user"_s)
KELVARA_TEXTS(RemovePermissionsFailure, u"Не удалось забрать права пользователю"_s,
              u"The user's rights could not be revoked"_s)
KELVARA_TEXTS(KickParticipantFailure, u"Не удалось выполнить «kick» пользователя"_s,
              u"The user's «kick» failed"_s)
KELVARA_TEXTS(SetParticipantBanFailure, u"Не удалось отправить в бан пользователя"_s,
              u"Failed to ban the user"_s)
KELVARA_TEXTS(BannedListFailure, u"Не удалось получить список заблокированных пользователей"_s,
              u"Failed to fetch banned users list"_s)
KELVARA_TEXTS(EndMeetingFailure, u"Не удалось завершить встречу"_s, u"Failed to end meeting"_s)
KELVARA_TEXTS(CreateUniqueLinksFailure, u"Не удалось создать уникальные ссылки"_s,
              u"Failed to create unique links"_s)
KELVARA_TEXTS(DeleteUniqueLinksFailure, u"Не удалось удалить уникальные ссылки"_s,
              u"Failed to remove unique links"_s)
KELVARA_TEXTS(MuteAllTracksFailure, u"Не удалось выключить микрофоны"_s,
              u"Failed to mute microphones"_s)
KELVARA_TEXTS(StartSubRoomsFailure, u"Не удалось начать сессионные комнаты"_s,
              u"Failed to start session rooms"_s)

KELVARA_TEXTS(CreateSubRoomsFailure, u"Не удалось создать сессионные комнаты"_s,
              u"Failed to create session rooms"_s)
KELVARA_TEXTS(UpdateSubRoomFailure, u"Не удалось обновить сессионную комнату"_s,
              u"Failed to update the session room"_s)
KELVARA_TEXTS(DeleteSubRoomFailure, u"Не удалось удалить сессионную комнату"_s,
              u"Failed to delete the session room"_s)
KELVARA_TEXTS(AddParticipantsToSubRoomFailure,
              u"Не удалось добавить участников в сессионную комнату"_s,
              u"Failed to add participants to the session room"_s)
KELVARA_TEXTS(RemoveParticipantsFromSubRoomFailure,
              u"Не удалось удалить участников из сессионной комнаты"_s,
              u"Failed to remove participants from the session room"_s)
KELVARA_TEXTS(AutoDistributeToSubRoomsFailure,
              u"Не удалось автоматически распределить участников по сессионным комнатам"_s,
              u"Failed to auto-distribute participants into session rooms"_s)
KELVARA_TEXTS(CancelSubRoomsDistributionFailure,
              u"Не удалось отменить автоматическое распределение"_s,
              u"Failed to cancel auto-distribution"_s)
KELVARA_TEXTS(CloseSubRoomsFailure, u"Не удалось закрыть сессионные комнаты"_s,
              u"Failed to close session rooms"_s)
KELVARA_TEXTS(MoveToSubRoomFailure, u"Не удалось переместиться в сессионную комнату"_s,
              u"Failed to move to the session room"_s)
KELVARA_TEXTS(AcceptSubRoomInviteFailure, u"Не удалось принять приглашение в сессионную комнату"_s,
              u"Failed to accept the session room invitation"_s)
KELVARA_TEXTS(RejectSubRoomInviteFailure,
              u"Не удалось отклонить приглашение в сессионную комнату"_s,
              u"Failed to reject the session room invitation"_s)
KELVARA_TEXTS(MoveToCommonRoomFailure, u"Не удалось переместиться в общую комнату"_s,
              u"Failed to move to the common room"_s)
KELVARA_TEXTS(CallModeratorFailure, u"Не удалось позвать модератора"_s,
              u"Failed to call the moderator"_s)
KELVARA_TEXTS(RoomNotFoundFailure, u"Запрашиваемая комната не найдена"_s,
              u"The requested room was not found"_s)
KELVARA_TEXTS(MeetingHistoryFailure, u"Не удалось получить историю встреч"_s,
              u"Failed to get latest meeting history"_s)
KELVARA_TEXTS(FavoriteMeetingsFailure, u"Не удалось получить избранные встречи"_s,
              u"Failed to get favorite meetings"_s)
KELVARA_TEXTS(PlannedMeetingsFailure, u"Не удалось получить запланированные встречи"_s,
              u"Failed to get planned meetings"_s)
KELVARA_TEXTS(ChangeFavoriteFailure, u"Не удалось изменить избранное комнаты"_s,
              u"Failed to change room favorites"_s)
KELVARA_TEXTS(DeleteMeetingFailure, u"Не удалось удалить встречу"_s, u"Failed to delete meeting"_s)
KELVARA_TEXTS(GetRoomSessionsFailure, u"Не удалось загрузить сессии комнаты"_s,
              u"Failed to fetch room sessions"_s)
KELVARA_TEXTS(SessionParticipantsFailure, u"Не удалось загрузить участников сессии комнаты"_s,
              u"Failed to fetch room session participants"_s)
KELVARA_TEXTS(BackgroundUploadFailure, u"Не удалось загрузить фон"_s,
              u"Failed to upload the background"_s)
KELVARA_TEXTS(DownloadFileFailure, u"Не удалось скачать файл"_s, u"Failed to download the file"_s)
KELVARA_TEXTS(UnsupportedAddressFailure, u"Этот адрес нельзя открыть"_s,
              u"This address cannot be opened"_s)

#undef KELVARA_TEXTS

Texts textsOf(const TooManyRequestsFailure &failure)
{
    const QString delay = formatRetryDelay(failure.seconds);
    return {u"Слишком много запросов, повторите через "_s + delay,
            u"Too many requests, please try again in "_s + delay};
}

// Shown only when a screen has nothing better: the captcha itself is the user's next step.
Texts textsOf(const CaptchaNeededFailure &)
{
    return {u"Введите код с картинки"_s, u"Enter the code from the picture"_s};
}

Texts textsOf(const UnexpectedFailure &)
{
    return textsOf(UnknownFailure{});
}

Texts textsOf(const JsonFormatFailure &)
{
    return textsOf(DataLossFailure{});
}

} // namespace

QString failureMessage(const Failure &failure, Language language)
{
    Texts texts = failures::visitKind(failure, [](const auto &kind) { return textsOf(kind); });
    return language == Language::ru ? texts.ru : texts.en;
}

QString formatRetryDelay(int seconds)
{
    const qint64 total = qMax(0, seconds);
    const auto twoDigits = [](qint64 value) {
        return QString::number(value).rightJustified(2, u'0');
    };
    if (total >= 3600) {
        const QString text = QString::number(total / 3600) + u':' + twoDigits(total / 60 % 60) +
                             u':' + twoDigits(total % 60);
        return text.rightJustified(8, u'0');
    }
    return twoDigits(total / 60) + u':' + twoDigits(total % 60);
}

} // namespace kelvara
