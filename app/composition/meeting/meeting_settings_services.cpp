/*
 * Builds the settings services for use inside a meeting: it starts from the settings window's own
 * set and then replaces or fills the entries that depend on the meeting. The order matters, since
 * entries set before the base set was assigned would be lost.
 */
#include "composition/meeting/meeting_settings_services.h"

#include "composition/meeting/live_output_quality.h"
#include "composition/settings_window_services.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

namespace kelvara::composition {

settings::SettingsServices
meetingSettingsServices(core::ServiceLocator &locator, core::AppConfigCubit &settings,
                        settings::HardwareHolder *hardware,
                        const std::shared_ptr<room::MeetingRoomBloc> &meeting,
                        std::function<void()> toggleSaveTraffic, QWidget *context)
{
    settings::SettingsServices services = settingsWindowServices(locator, settings, hardware);
    services.applyQualityInMeeting = liveQualityChange(locator, meeting, context);
    services.toggleSaveTraffic = std::move(toggleSaveTraffic);
    // A weak pointer, so open settings do not keep an ended meeting alive; once it is gone the
    // answer is false.
    services.meetingHoldsRoom = [weak = std::weak_ptr(meeting)] {
        const auto meeting = weak.lock();
        return meeting && bool(meeting->state().rooms.room);
    };
    services.meetingCamera =
        [weak = std::weak_ptr(meeting)]() -> std::shared_ptr<platform::media::MediaTrack> {
        const auto meeting = weak.lock();
        if (!meeting)
            return nullptr;
        const auto local = room::currentLocalParticipant(meeting->state());
        if (!local)
            return nullptr;
        const auto camera = local->publicationBySource(platform::media::TrackSource::Camera);
        // The condition covers the whole && chain: a missing publication, a publication without a
        // track and a muted camera each give null.
        return camera && camera->track && !camera->muted ? camera->track : nullptr;
    };
    return services;
}

} // namespace kelvara::composition
