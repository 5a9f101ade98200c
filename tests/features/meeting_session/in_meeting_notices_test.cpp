#include "features/meeting_session/ui/in_meeting_notices.h"
#include "ui_kit/painting/kit_painting.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

// Every notice that shows an icon names an asset we ship: a missing one drew nothing and left
// an empty square beside the title.
TEST(InMeetingNotices, EveryIconIsAShippedAsset)
{
    std::vector<room::InMeetingNotice> notices{room::reconnectingNotice(Language::en),
                                               room::reconnectAttemptNotice(Language::en, 1, 3)};
    const auto add = [&](const std::optional<room::InMeetingNotice> &notice) {
        if (notice)
            notices.push_back(*notice);
    };
    for (const auto source : {media::TrackSource::Camera, media::TrackSource::Microphone,
                              media::TrackSource::ScreenShareVideo})
        add(room::deviceTurnedOffNotice(Language::en, source));
    for (const bool granted : {true, false}) {
        add(room::permissionChangedNotice(Language::en, {.isGranted = granted, .moderator = true}));
        add(room::permissionChangedNotice(Language::en, {.isGranted = granted, .video = true}));
        add(room::permissionChangedNotice(Language::en, {.isGranted = granted, .audio = true}));
        add(room::permissionChangedNotice(Language::en, {.isGranted = granted, .screen = true}));
    }
    for (int reason = 0; reason <= int(media::DisconnectReason::ProtocolError); ++reason)
        add(room::disconnectNotice(Language::en, media::DisconnectReason(reason),
                                   models::RoomType{}));
    int withIcons = 0;
    for (const auto &notice : notices) {
        if (!notice.icon)
            continue;
        ++withIcons;
        EXPECT_TRUE(QFile::exists(ui::assetPath(*notice.icon)))
            << qPrintable(notice.title) << ": " << qPrintable(*notice.icon);
    }
    EXPECT_GE(withIcons, 12);
}
