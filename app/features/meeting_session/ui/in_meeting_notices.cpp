/*
 * Turns occasions in a meeting, such as a lost connection, a changed right or a disconnect, into
 * notice values with a kind, texts, an icon and an offset. The card functions look up their texts
 * for the given language and hand them to the local notice(), which swaps an icon name for an
 * asset path through iconAssetOf(). Nothing is kept between calls and nothing is put on screen
 * from here. Functions that may have nothing to say return an empty optional, so a caller has to
 * test it first.
 */
#include "features/meeting_session/ui/in_meeting_notices.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using core::NotificationKind;
using platform::media::DisconnectReason;
using platform::media::TrackSource;

// The notices name their icons; the cards draw our assets. A name without one draws none
// (and takes no room beside the text).
std::optional<QString> iconAssetOf(const std::optional<QString> &name)
{
    // Icon name on the left, asset path on the right, both as UTF-16 literals, so the static table
    // needs no QString built for it. A name used further down has to match a left-hand entry
    // exactly, or its card comes without an icon.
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
    // Callers that pass {} for the icon end here.
    if (!name)
        return std::nullopt;
    for (const auto &[known, asset] : assets) {
        if (*name == QStringView(known))
            return QString::fromUtf16(asset);
    }
    // An unlisted name gives the same result as no name: signal_cell matches nothing, because
    // signal_cell_bad is a different string to an exact comparison.
    return std::nullopt;
}

// Takes an icon name, not a path; the path is looked up here, so the card functions stay free of
// asset names.
InMeetingNotice notice(NotificationKind kind, const QString &title, const QString &description,
                       const std::optional<QString> &icon, double offset)
{
    // The values fill InMeetingNotice in its declared order. Swapping title and description in the
    // struct would still compile and mix up the texts. The last value makes the card closable.
    return {kind, title, description, iconAssetOf(icon), offset, true};
}

} // namespace

// For a lost connection without a count of attempts; reconnectAttemptNotice() has the same title,
// kind, icon and offset but puts the count in the description.
InMeetingNotice reconnectingNotice(Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    return notice(NotificationKind::critical, texts.checkConnection, texts.tryingToReconnect,
                  u"signal_cell_bad"_s, kRaisedNoticeOffset);
}

InMeetingNotice reconnectAttemptNotice(Language language, int attempt, int max)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    // QString::arg fills the lowest-numbered place marker left, so attempt goes in first and max
    // second. With attempt 2 and max 5, the lower marker becomes 2 and the next one 5.
    return notice(NotificationKind::critical, texts.checkConnection,
                  texts.reconnectAttempt.arg(attempt).arg(max), u"signal_cell_bad"_s,
                  kRaisedNoticeOffset);
}

// A card with a title alone. Its icon name has no entry in the table, so icon stays empty.
InMeetingNotice connectionRestoredNotice(Language language)
{
    return notice(NotificationKind::success,
                  textsIn<MeetingSessionTexts>(language).connectionRestored, {}, u"signal_cell"_s,
                  kRaisedNoticeOffset);
}

// Covers the three sources that have texts of their own; the caller gets an empty optional for the
// others.
std::optional<InMeetingNotice> deviceTurnedOffNotice(Language language, TrackSource source)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    switch (source) {
    case TrackSource::Camera:
        return notice(NotificationKind::critical, texts.cameraTurnedOffTitle,
                      texts.cameraTurnedOffText, u"cam_off"_s, kDataNoticeOffset);
    case TrackSource::Microphone:
        return notice(NotificationKind::critical, texts.microphoneTurnedOffTitle,
                      texts.microphoneTurnedOffText, u"mic_off"_s, kDataNoticeOffset);
    case TrackSource::ScreenShareVideo:
        return notice(NotificationKind::critical, texts.screenShareTurnedOffTitle,
                      texts.screenShareTurnedOffText, u"screen_show_off"_s, kDataNoticeOffset);
    // These are listed by name instead of under a default, so that a compiler that warns about
    // unhandled enum values can point here when a source is added.
    case TrackSource::Unknown:
    case TrackSource::ScreenShareAudio:
        break;
    }
    return std::nullopt;
}

InMeetingNotice subRoomsClosedNotice(Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    return notice(NotificationKind::success, texts.subRoomsClosedTitle, texts.subRoomsClosedText,
                  {}, kDataNoticeOffset);
}

InMeetingNotice trafficSavingNotice(Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    InMeetingNotice shown = notice(NotificationKind::info, texts.trafficSavingTitle,
                                   texts.trafficSavingText, {}, kBottomNoticeOffset);
    // notice() makes closable cards, so the flag is changed on the finished value before it is
    // returned.
    shown.closable = false;
    return shown;
}

InMeetingNotice linkCopiedNotice(Language language, bool participants)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    // The flag picks the title alone; both links share the kind and the offset.
    return notice(NotificationKind::success,
                  participants ? texts.meetingLinkCopied : texts.viewerLinkCopied, {}, {},
                  kBottomNoticeOffset);
}

InMeetingNotice meetingCodeCopiedNotice(Language language)
{
    return notice(NotificationKind::success,
                  textsIn<MeetingSessionTexts>(language).meetingCodeCopied, {}, {},
                  kBottomNoticeOffset);
}

InMeetingNotice broadcastStartedNotice(Language language)
{
    return notice(NotificationKind::success,
                  textsIn<MeetingSessionTexts>(language).broadcastStarted, {}, {},
                  kBottomNoticeOffset);
}

InMeetingNotice recordingEndedNotice(Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    return notice(NotificationKind::info, texts.recordingEndedTitle, texts.recordingEndedText, {},
                  kBottomNoticeOffset);
}

std::optional<InMeetingNotice>
permissionChangedNotice(Language language, const models::PermissionChangedNotification &change)
{
    using Text = QString MeetingSessionTexts::*;
    // One right with its wording for both directions. The texts are held as pointers to members of
    // MeetingSessionTexts, so the table does not depend on the language; the real string is
    // fetched once a line has been chosen.
    struct Line {
        bool concerned;
        Text granted;
        QString grantedIcon;
        Text taken;
        QString takenIcon;
    };
    // The first line that the change concerns names it.
    const Line lines[] = {
        {change.moderator, &MeetingSessionTexts::becameModerator, u"material:0xEE46"_s,
         &MeetingSessionTexts::noLongerModerator, u"material:0xF2FD"_s},
        {change.audio, &MeetingSessionTexts::microphoneAllowed, u"mic"_s,
         &MeetingSessionTexts::microphoneForbidden, u"mic_off"_s},
        {change.video, &MeetingSessionTexts::cameraAllowed, u"cam"_s,
         &MeetingSessionTexts::cameraForbidden, u"cam_off"_s},
        {change.screen, &MeetingSessionTexts::screenShareAllowed, u"screen_show"_s,
         &MeetingSessionTexts::screenShareForbidden, u"screen_show_off"_s},
    };
    // The order of the table is the order of importance, since the loop returns at the first
    // concerned line. A change with audio and video both set and isGranted false gives one
    // critical card, microphoneForbidden with mic_off, and says nothing of the camera.
    for (const Line &line : lines) {
        if (!line.concerned)
            continue;
        // isGranted decides the kind, the text and the icon together, so the three have to switch
        // on the same flag.
        return notice(
            change.isGranted ? NotificationKind::success : NotificationKind::critical,
            textsIn<MeetingSessionTexts>(language).*(change.isGranted ? line.granted : line.taken),
            {}, change.isGranted ? line.grantedIcon : line.takenIcon, kRaisedNoticeOffset);
    }
    return std::nullopt;
}

std::optional<InMeetingNotice> privacyChangedNotice(Language language, models::RoomPrivacy privacy)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    // Both announced values share the title and differ in the description; another privacy value
    // falls through to the empty result.
    if (privacy == models::RoomPrivacy::zqAuthInvites)
        return notice(NotificationKind::info, texts.meetingTypeChanged, texts.meetingTypePrivate,
                      {}, kRaisedNoticeOffset);
    if (privacy == models::RoomPrivacy::zqAuth)
        return notice(NotificationKind::info, texts.meetingTypeChanged,
                      texts.meetingTypeAuthorizedOnly, {}, kRaisedNoticeOffset);
    return std::nullopt;
}

// Maps the reason for leaving to a closing card. The room type matters for RoomDeleted alone,
// where a webinar gets its own wording.
std::optional<InMeetingNotice> disconnectNotice(Language language, DisconnectReason reason,
                                                models::RoomType roomType)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    switch (reason) {
    case DisconnectReason::ParticipantRemoved:
        return notice(NotificationKind::critical, texts.excludedTitle, texts.excludedByModerator,
                      u"banned"_s, kBottomNoticeOffset);
    case DisconnectReason::ReconnectAttemptsExceeded:
        return notice(NotificationKind::critical, texts.reconnectFailedTitle,
                      texts.reconnectFailedText, u"phone_down"_s, kBottomNoticeOffset);
    // The end of the room counts as a success, unlike the removal and the failed reconnect above,
    // which are critical.
    case DisconnectReason::RoomDeleted:
        if (roomType == models::RoomType::webinar)
            return notice(NotificationKind::success, texts.webinarEndedTitle,
                          texts.webinarEndedText, u"phone_down"_s, kBottomNoticeOffset);
        return notice(NotificationKind::success, texts.meetingEndedTitle, texts.meetingEndedText,
                      u"phone_down"_s, kBottomNoticeOffset);
    // Reasons without a card land here, and so would a reason added to the enum later, without a
    // compiler warning.
    default:
        break;
    }
    return std::nullopt;
}

QString moderatorCallTitle(Language language)
{
    return textsIn<MeetingSessionTexts>(language).moderatorCallTitle;
}

} // namespace kelvara::room
