#include "features/meeting_session/ui/in_meeting_notices.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using core::NotificationKind;
using platform::media::DisconnectReason;
using platform::media::TrackSource;

struct Texts {
    QString russian;
    QString english;
};

// The notices name their icons; the cards draw our assets. A name without one draws none
// (and takes no room beside the text).
std::optional<QString> iconAssetOf(const std::optional<QString> &name)
{
    static const std::pair<const char16_t *, const char16_t *> assets[] = {
        {u"signal_cell_bad", u"assets/new_icons/size24/ic_exclamation_circle.svg"},
        {u"mic", u"assets/new_icons/size24/ic_mic.svg"},
        {u"mic_off", u"assets/new_icons/size24/ic_mic_slash.svg"},
        {u"cam", u"assets/new_icons/size24/ic_video.svg"},
        {u"cam_off", u"assets/new_icons/size24/ic_video_slash.svg"},
        {u"screen_show", u"assets/new_icons/size24/ic_display.svg"},
        {u"screen_show_off", u"assets/new_icons/size24/ic_display_slash.svg"},
        {u"material:0xEE46", u"assets/new_icons/size24/ic_person_badge_up.svg"},
        {u"material:0xF2FD", u"assets/new_icons/size24/ic_person_badge_down.svg"},
        {u"banned", u"assets/new_icons/size24/ic_block.svg"},
        {u"phone_down", u"assets/new_icons/others/ic_phone_down.svg"},
    };
    if (!name)
        return std::nullopt;
    for (const auto &[known, asset] : assets) {
        if (*name == QStringView(known))
            return QString::fromUtf16(asset);
    }
    return std::nullopt;
}

InMeetingNotice notice(Language language, NotificationKind kind, const Texts &title,
                       const Texts &description, const std::optional<QString> &icon, double offset)
{
    return {kind,
            localized(language, title.russian, title.english),
            localized(language, description.russian, description.english),
            iconAssetOf(icon),
            offset,
            true};
}

const Texts kCheckConnection{u"Проверьте соединение"_s, u"Check your connection"_s};

} // namespace

InMeetingNotice reconnectingNotice(Language language)
{
    return notice(language, NotificationKind::critical, kCheckConnection,
                  {u"Попытка восстановить соединение..."_s, u"Trying to reconnect..."_s},
                  u"signal_cell_bad"_s, kRaisedNoticeOffset);
}

InMeetingNotice reconnectAttemptNotice(Language language, int attempt, int max)
{
    return notice(language, NotificationKind::critical, kCheckConnection,
                  {u"Попытка подключения %1 из %2"_s.arg(attempt).arg(max),
                   u"Connection attempt %1 of %2"_s.arg(attempt).arg(max)},
                  u"signal_cell_bad"_s, kRaisedNoticeOffset);
}

InMeetingNotice connectionRestoredNotice(Language language)
{
    return notice(language, NotificationKind::success,
                  {u"Соединение восстановлено!"_s, u"Connection restored!"_s}, {}, u"signal_cell"_s,
                  kRaisedNoticeOffset);
}

std::optional<InMeetingNotice> deviceTurnedOffNotice(Language language, TrackSource source)
{
    switch (source) {
    case TrackSource::Camera:
        return notice(
            language, NotificationKind::critical, {u"Камера отключена"_s, u"Camera is disabled"_s},
            {u"Модератор выключил Вашу камеру"_s, u"The moderator turned off your camera"_s},
            u"cam_off"_s, kDataNoticeOffset);
    case TrackSource::Microphone:
        return notice(
            language, NotificationKind::critical,
            {u"Микрофон отключен"_s, u"Microphone is disabled"_s},
            {u"Модератор выключил Ваш микрофон"_s, u"The moderator turned off your microphone"_s},
            u"mic_off"_s, kDataNoticeOffset);
    case TrackSource::ScreenShareVideo:
        return notice(language, NotificationKind::critical,
                      {u"Демонстрация экрана отключена"_s, u"Screen sharing is disabled"_s},
                      {u"Модератор выключил Вашу демонстрацию экрана"_s,
                       u"The moderator turned off your screen sharing"_s},
                      u"screen_show_off"_s, kDataNoticeOffset);
    case TrackSource::Unknown:
    case TrackSource::ScreenShareAudio:
        break;
    }
    return std::nullopt;
}

InMeetingNotice subRoomsClosedNotice(Language language)
{
    return notice(language, NotificationKind::success,
                  {u"Модератор закрыл сессионные комнаты"_s,
                   u"The moderator has closed the breakout rooms"_s},
                  {u"Все пользователи вернулись в общий зал"_s,
                   u"All users have returned to the main hall"_s},
                  {}, kDataNoticeOffset);
}

InMeetingNotice trafficSavingNotice(Language language)
{
    InMeetingNotice shown =
        notice(language, NotificationKind::info,
               {u"Включен режим экономии трафика"_s, u"Traffic saving mode enabled"_s},
               {u"Вы не видите видео остальных участников"_s,
                u"You don't see the video of other participants"_s},
               {}, kBottomNoticeOffset);
    shown.closable = false;
    return shown;
}

InMeetingNotice linkCopiedNotice(Language language, bool participants)
{
    return notice(language, NotificationKind::success,
                  participants
                      ? Texts{u"Ссылка встречи скопирована"_s, u"Meeting link copied"_s}
                      : Texts{u"Ссылка для зрителей скопирована"_s, u"Viewer link copied"_s},
                  {}, {}, kBottomNoticeOffset);
}

InMeetingNotice meetingCodeCopiedNotice(Language language)
{
    return notice(language, NotificationKind::success,
                  {u"Код встречи скопирован"_s, u"Meeting code copied"_s}, {}, {},
                  kBottomNoticeOffset);
}

InMeetingNotice broadcastStartedNotice(Language language)
{
    return notice(language, NotificationKind::success,
                  {u"Трансляция началась"_s, u"The broadcast has started"_s}, {}, {},
                  kBottomNoticeOffset);
}

InMeetingNotice recordingEndedNotice(Language language)
{
    return notice(language, NotificationKind::info, {u"Запись звонка"_s, u"Call recording"_s},
                  {u"Запись звонка завершена и будет доступна в информации о звонке"_s,
                   u"Call recording has ended and will be available in the call information"_s},
                  {}, kBottomNoticeOffset);
}

std::optional<InMeetingNotice>
permissionChangedNotice(Language language, const models::PermissionChangedNotification &change)
{
    struct Line {
        bool concerned;
        Texts granted;
        QString grantedIcon;
        Texts taken;
        QString takenIcon;
    };
    // The first line that the change concerns names it.
    const Line lines[] = {
        {change.moderator,
         {u"Вы стали модератором"_s, u"You have become a moderator"_s},
         u"material:0xEE46"_s,
         {u"Вы больше не модератор"_s, u"You are no longer a moderator"_s},
         u"material:0xF2FD"_s},
        {change.audio,
         {u"Вам разрешено использовать микрофон"_s, u"You are allowed to use the microphone"_s},
         u"mic"_s,
         {u"Вам запретили использовать микрофон"_s,
          u"You have been banned from using the microphone"_s},
         u"mic_off"_s},
        {change.video,
         {u"Вам разрешено использовать камеру"_s, u"You are allowed to use the camera"_s},
         u"cam"_s,
         {u"Вам запретили использовать камеру"_s, u"You have been banned from using the camera"_s},
         u"cam_off"_s},
        {change.screen,
         {u"Вам разрешено демонстрировать экран"_s, u"You are allowed to share the screen"_s},
         u"screen_show"_s,
         {u"Вам запретили демонстрировать экран"_s, u"You are not allowed to share your screen"_s},
         u"screen_show_off"_s},
    };
    for (const Line &line : lines) {
        if (!line.concerned)
            continue;
        return notice(language,
                      change.isGranted ? NotificationKind::success : NotificationKind::critical,
                      change.isGranted ? line.granted : line.taken, {},
                      change.isGranted ? line.grantedIcon : line.takenIcon, kRaisedNoticeOffset);
    }
    return std::nullopt;
}

std::optional<InMeetingNotice> privacyChangedNotice(Language language, models::RoomPrivacy privacy)
{
    const Texts title{u"Тип встречи изменен"_s, u"Meeting type changed"_s};
    if (privacy == models::RoomPrivacy::zqAuthInvites)
        return notice(language, NotificationKind::info, title,
                      {u"Модератор изменил тип встречи на «Закрытая»"_s,
                       u"The moderator changed the meeting type to 'Private'"_s},
                      {}, kRaisedNoticeOffset);
    if (privacy == models::RoomPrivacy::zqAuth)
        return notice(language, NotificationKind::info, title,
                      {u"Модератор изменил тип встречи на «Только авторизованные пользователи»"_s,
                       u"The moderator changed the meeting type to 'Authorized Users Only'"_s},
                      {}, kRaisedNoticeOffset);
    return std::nullopt;
}

std::optional<InMeetingNotice> disconnectNotice(Language language, DisconnectReason reason,
                                                models::RoomType roomType)
{
    switch (reason) {
    case DisconnectReason::ParticipantRemoved:
        return notice(language, NotificationKind::critical,
                      {u"Вы были исключены"_s, u"You were excluded"_s},
                      {u"Модератор исключил вас из встречи"_s,
                       u"The moderator excluded you from the meeting"_s},
                      u"banned"_s, kBottomNoticeOffset);
    case DisconnectReason::ReconnectAttemptsExceeded:
        return notice(language, NotificationKind::critical,
                      {u"Вы покинули встречу"_s, u"You left the meeting"_s},
                      {u"Не удалось восстановить соединение"_s, u"Failed to reconnect"_s},
                      u"phone_down"_s, kBottomNoticeOffset);
    case DisconnectReason::RoomDeleted:
        if (roomType == models::RoomType::webinar)
            return notice(language, NotificationKind::success,
                          {u"Вебинар завершен"_s, u"Webinar ended"_s},
                          {u"Модератор завершил вебинар"_s, u"Moderator ended the webinar"_s},
                          u"phone_down"_s, kBottomNoticeOffset);
        return notice(language, NotificationKind::success,
                      {u"Встреча завершена"_s, u"Meeting ended"_s},
                      {u"Модератор завершил встречу"_s, u"Moderator ended the meeting"_s},
                      u"phone_down"_s, kBottomNoticeOffset);
    default:
        break;
    }
    return std::nullopt;
}

QString moderatorCallTitle(Language language)
{
    return localized(language, u"Вас зовут в одну из сессионных комнат"_s,
                     u"You're called to one of the session rooms"_s);
}

} // namespace kelvara::room
