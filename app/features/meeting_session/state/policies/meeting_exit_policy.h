#pragma once

#include "base/time/delay_timer.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/meeting_session.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace kelvara::core {
class AppConfigCubit;
struct AppConfigState;
} // namespace kelvara::core

namespace kelvara::room {

// When the meeting ends for the user without their choosing: everyone else has left (a grace
// later, unless a moderator, sub-rooms run, or the setting keeps them), or the main room ended.
// A sub-room's end is not the meeting's; the main room's end is told once.
class MeetingExitPolicy final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kAutoExitDelay{10};

    struct Asks {
        // Nobody else is left: lead out.
        std::function<void()> leaveEmptied;
        // A guest was removed from a meeting for signed-in users only.
        std::function<void()> guestRemoved;
        // The room ended for this reason: tell it, then lead out.
        std::function<void(platform::media::DisconnectReason, models::RoomType)> roomEnded;
    };

    MeetingExitPolicy(MeetingSession &session, MeetingRoomHolder &meeting,
                      core::AppConfigCubit &settings, Asks asks, QObject *parent = nullptr);

    [[nodiscard]] bool isAutoExitPending() const { return m_autoExit.isActive(); }

private:
    void check(const models::RoomNewState &state);
    void onSignal(const RoomSignal &roomSignal);

    QPointer<MeetingRoomHolder> m_meeting;
    core::AppConfigCubit &m_settings;
    Asks m_asks;
    DelayTimer m_autoExit;
    qsizetype m_remoteCount = 0;
    models::PermissionList m_localPermissions;
    bool m_ended = false;
};

// Where leaving a meeting leads: the feedback page, unless the settings hide it.
enum class WayOut { feedback, meetings };
[[nodiscard]] WayOut wayOutOf(const core::AppConfigState &settings);

} // namespace kelvara::room
