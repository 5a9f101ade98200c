#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/meeting_session.h"
#include "models/devices/hardware_bloc_state.h"

#include <QObject>
#include <QPointer>

namespace kelvara::core {
class AppConfigCubit;
}
namespace kelvara::platform::media {
class MediaEngine;
}

namespace kelvara::room {

class HardwareBloc;

// Applies the user's choices to the meeting's media rooms while the room page lives: the
// chosen devices, incoming sound muted or not, and traffic saving (remote cameras of the main
// room received or not). What others publish later in the main room or the sub-room is
// received by the same choices, and so is what a room entered later holds.
class MeetingMediaPolicy final : public QObject {
    Q_OBJECT
public:
    MeetingMediaPolicy(MeetingSession &session, MeetingRoomHolder &meeting,
                       core::AppConfigCubit &settings, HardwareBloc &devices,
                       std::shared_ptr<platform::media::MediaEngine> engine,
                       QObject *parent = nullptr);

private:
    void onDevices(const models::HardwareBlocState &devices);
    void onRoomEntered();
    void applyPolicy(const RoomSignal &roomSignal);
    [[nodiscard]] platform::media::MediaRoom *room() const;

    QPointer<MeetingSession> m_session;
    QPointer<MeetingRoomHolder> m_meeting;
    std::shared_ptr<platform::media::MediaEngine> m_engine;
    models::HardwareBlocState m_devices;
    bool m_audioOutputMuted = false;
    bool m_saveTraffic = false;
};

} // namespace kelvara::room
