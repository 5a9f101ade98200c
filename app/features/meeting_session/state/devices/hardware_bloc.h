#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/prejoin/media_engine_source.h"
#include "models/devices/hardware_bloc_event.h"
#include "models/devices/hardware_bloc_state.h"
#include "protocol/event_log/event_log_sink.h"

#include <memory>

namespace kelvara::room {

// The machine's cameras, microphones and speakers, the one chosen of each kind, the camera side
// and the speaker mute, following device changes for the life of the process. It only chooses:
// the screens that read it apply the choices. Every change writes an event-log record.
class HardwareBloc final
    : public StateHolder<models::HardwareBlocState, models::HardwareBlocEvent> {
public:
    HardwareBloc(protocol::EventLogSink &log, MediaEngineSource engine, QObject *parent = nullptr);

private:
    QCoro::Task<> onSwitchCamera(const models::hardware_event::SwitchCamera &event, Emitter emit);
    void onSetSelectedAudioOutput(const models::hardware_event::SetSelectedAudioOutput &event);
    void onSetSelectedAudioInput(const models::hardware_event::SetSelectedAudioInput &event);
    void onSetSelectedVideoInput(const models::hardware_event::SetSelectedVideoInput &event);
    void onToggleAudioOutputMute(const models::hardware_event::ToggleAudioOutputMute &event);
    QCoro::Task<> onListenDeviceChange(const models::hardware_event::ListenDeviceChange &,
                                       Emitter emit);
    void applyDevices(const QList<platform::media::MediaDevice> &devices);

    protocol::EventLogSink &m_log;
    MediaEngineSource m_engineSource;
    std::shared_ptr<platform::media::MediaEngine> m_engine; // once listening
    bool m_listening = false;
};

} // namespace kelvara::room
