#pragma once

#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "models/room/room_route_args.h"
#include "platform/media/video_view.h"

#include <memory>

namespace kelvara::testing {

// The settings as they start, unchanged.
class FixedSettings final : public core::AppConfigHolder {
public:
    FixedSettings()
        : StateHolder(core::AppConfigState{})
    {
    }
};

// The meeting page over a real meeting holder started on the connected room, as the
// composition makes it, less the screen controller around it.
struct MeetingPageHarness {
    MeetingPageHarness(protocol::RoomRepository &rooms, const models::RoomPageArgs &args,
                       QWidget *parent = nullptr)
        : meeting(meetingRoomUseCasesOver(rooms))
    {
        meeting.add(models::meeting_room_event::Started{args.room});
        // Leaving takes the page away, and the meeting's rooms with it.
        page = new room::MeetingRoomPage(
            args.title,
            {.meeting = &meeting,
             .hardware = &devices,
             .settings = &settings,
             .leaveMeeting = [this](const QString &) { meeting.close(); }},
            parent);
    }
    ~MeetingPageHarness()
    {
        delete page.data();
        meeting.close();
    }
    MeetingPageHarness(const MeetingPageHarness &) = delete;
    MeetingPageHarness &operator=(const MeetingPageHarness &) = delete;

    // Every video view of the page, the large tile's first.
    [[nodiscard]] QList<platform::media::VideoView *> videoTiles() const
    {
        return page->findChildren<platform::media::VideoView *>();
    }

    room::MeetingRoomBloc meeting;
    ScriptedHardware devices{models::HardwareBlocState{}};
    FixedSettings settings;
    QPointer<room::MeetingRoomPage> page;
};

} // namespace kelvara::testing
