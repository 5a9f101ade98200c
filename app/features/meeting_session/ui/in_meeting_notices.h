#pragma once

#include "base/language.h"
#include "base/values/fields.h"
#include "core/holders/notification_values.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/room_enums.h"
#include "platform/media/media_types.h"

#include <QString>

#include <optional>

// The notice cards of a running meeting, with their texts in the language they are shown in.
namespace kelvara::room {

// Connection and permission notices sit above the bottom bar; the moderator's data messages a
// little lower; the rest at the bottom edge.
inline constexpr double kRaisedNoticeOffset = 132;
inline constexpr double kDataNoticeOffset = 100;
inline constexpr double kBottomNoticeOffset = 12;

// One card of the in-meeting stack; icon is the asset drawn beside its title.
struct InMeetingNotice {
    core::NotificationKind kind = core::NotificationKind::info;
    QString title;
    QString description;
    std::optional<QString> icon;
    double bottomOffset = kBottomNoticeOffset;
    bool closable = true;
};
KELVARA_FIELDS(InMeetingNotice, kind, title, description, icon, bottomOffset, closable);

[[nodiscard]] InMeetingNotice reconnectingNotice(Language language);
[[nodiscard]] InMeetingNotice reconnectAttemptNotice(Language language, int attempt, int max);
[[nodiscard]] InMeetingNotice connectionRestoredNotice(Language language);
// None for the sources a moderator cannot turn off (unknown, screen-share audio).
[[nodiscard]] std::optional<InMeetingNotice>
deviceTurnedOffNotice(Language language, platform::media::TrackSource source);
[[nodiscard]] InMeetingNotice subRoomsClosedNotice(Language language);
[[nodiscard]] InMeetingNotice trafficSavingNotice(Language language);
[[nodiscard]] InMeetingNotice broadcastStartedNotice(Language language);
// The participant link's notice, or the viewer link's.
[[nodiscard]] InMeetingNotice linkCopiedNotice(Language language, bool participants = true);
[[nodiscard]] InMeetingNotice meetingCodeCopiedNotice(Language language);
[[nodiscard]] InMeetingNotice recordingEndedNotice(Language language);
// None when the change concerns no moderator, audio, video or screen right.
[[nodiscard]] std::optional<InMeetingNotice>
permissionChangedNotice(Language language, const models::PermissionChangedNotification &change);
// Only the two closed kinds of meeting are announced.
[[nodiscard]] std::optional<InMeetingNotice> privacyChangedNotice(Language language,
                                                                  models::RoomPrivacy privacy);
// Why the meeting ended for the user; none for the reasons that say nothing.
[[nodiscard]] std::optional<InMeetingNotice>
disconnectNotice(Language language, platform::media::DisconnectReason reason,
                 models::RoomType roomType);

// The banner of a moderator's call into a sub-room.
[[nodiscard]] QString moderatorCallTitle(Language language);
inline constexpr auto kMegaphoneIcon = "assets/new_icons/size24/ic_megaphone.svg";

} // namespace kelvara::room
