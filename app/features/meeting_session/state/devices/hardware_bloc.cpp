/*
 * Turns device events into changed copies of one state, published with event-log records. The
 * selection handlers finish at once, while switching the camera and listening for devices are
 * coroutines that wait on the media layer and check after each wait whether they may still go on.
 * Listening feeds the first device list and later changes through applyDevices.
 */
#include "features/meeting_session/state/devices/hardware_bloc.h"

#include "base/values/copy_with.h"
#include "features/meeting_session/domain/prejoin/device_list_change.h"

#include <QDebug>

using namespace Qt::StringLiterals;
using kelvara::models::HardwareBlocState;
using kelvara::platform::media::CameraPosition;
using kelvara::platform::media::MediaDevice;
using kelvara::protocol::LogEventType;
using kelvara::protocol::LogType;

namespace kelvara::room {

namespace event = models::hardware_event;

namespace {

QString labelOr(const std::optional<MediaDevice> &device)
{
    return device ? device->label : u"none"_s;
}

} // namespace

HardwareBloc::HardwareBloc(protocol::EventLogSink &log, MediaEngineSource engine, QObject *parent)
    : StateHolder(HardwareBlocState{}, parent)
    , m_log(log)
    , m_engineSource(std::move(engine))
{
    on<event::SwitchCamera>(&HardwareBloc::onSwitchCamera, HandlerPolicy::Droppable);
    on<event::SetSelectedAudioOutput>(&HardwareBloc::onSetSelectedAudioOutput);
    on<event::SetSelectedAudioInput>(&HardwareBloc::onSetSelectedAudioInput);
    on<event::SetSelectedVideoInput>(&HardwareBloc::onSetSelectedVideoInput);
    on<event::ToggleAudioOutputMute>(&HardwareBloc::onToggleAudioOutputMute);
    on<event::ListenDeviceChange>(&HardwareBloc::onListenDeviceChange);
    // Desktops take no phone calls.
    on<event::ListenPhoneCallState>([](const event::ListenPhoneCallState &) {});
}

QCoro::Task<> HardwareBloc::onSwitchCamera(const event::SwitchCamera &e, Emitter emit)
{
    // Front gives Back; any other position gives Front.
    const CameraPosition position = emit.state().cameraPosition == CameraPosition::Front
                                        ? CameraPosition::Back
                                        : CameraPosition::Front;
    const QString name = platform::media::cameraPositionName(position);
    // Without a local track there is nothing to switch, so only the chosen position is recorded.
    if (auto *track = e.localVideoTrack.get()) {
        auto switching = track->switchCameraPosition(position);
        const auto switched = co_await switching;
        // Checked before the result is used: once the emitter is done, neither the state nor the
        // log is touched.
        if (emit.isDone())
            co_return;
        // On failure the state keeps the old position, so the next attempt aims at the same side
        // again.
        if (!switched) {
            m_log.logEvent(LogEventType::switchCamera, LogType::error,
                           u"Failed to switch camera to "_s + name + u" position"_s);
            qWarning().noquote() << "[HardwareBloc] camera switch:" << toText(switched.error());
            co_return;
        }
    }
    // Copies the state as it is after the wait, so a device chosen meanwhile is not overwritten by
    // an older copy.
    emit(copyWith(emit.state(), &HardwareBlocState::cameraPosition, position));
    m_log.logEvent(LogEventType::switchCamera, LogType::info,
                   u"Camera switched successfully to "_s + name + u" position"_s);
}

void HardwareBloc::onSetSelectedAudioOutput(const event::SetSelectedAudioOutput &e)
{
    // Logged before publishing, while state() still holds the old choice: a first pick of
    // "Speakers" reads "from none to Speakers". The two input handlers below keep the same order.
    m_log.logEvent(LogEventType::selectedAudioOutput, LogType::info,
                   u"Audio output changed from "_s + labelOr(state().selectedAudioOutput) +
                       u" to "_s + e.audioOutput.label);
    publish(copyWith(state(), &HardwareBlocState::selectedAudioOutput, e.audioOutput));
}

void HardwareBloc::onSetSelectedAudioInput(const event::SetSelectedAudioInput &e)
{
    m_log.logEvent(LogEventType::selectedAudioInput, LogType::info,
                   u"Audio input changed from "_s + labelOr(state().selectedAudioInput) +
                       u" to "_s + e.audioInput.label);
    publish(copyWith(state(), &HardwareBlocState::selectedAudioInput, e.audioInput));
}

void HardwareBloc::onSetSelectedVideoInput(const event::SetSelectedVideoInput &e)
{
    m_log.logEvent(LogEventType::selectedVideoInput, LogType::info,
                   u"Video input changed from "_s + labelOr(state().selectedVideoInput) +
                       u" to "_s + e.videoInput.label);
    publish(copyWith(state(), &HardwareBlocState::selectedVideoInput, e.videoInput));
}

void HardwareBloc::onToggleAudioOutputMute(const event::ToggleAudioOutputMute &e)
{
    publish(copyWith(state(), &HardwareBlocState::isAudioOutputMuted, e.enable));
    m_log.logEvent(LogEventType::audioOutputMute, LogType::info,
                   u"Audio output "_s + (e.enable ? u"muted"_s : u"unmuted"_s) +
                       u" successfully."_s);
}

QCoro::Task<> HardwareBloc::onListenDeviceChange(const event::ListenDeviceChange &, Emitter emit)
{
    if (m_listening)
        co_return; // one subscription for the life of the holder
    // Set before the first wait, so a second event arriving while the engine loads stops at the
    // check above instead of subscribing twice.
    m_listening = true;
    auto loading = m_engineSource();
    const auto engine = co_await loading;
    if (emit.isDone())
        co_return;
    if (!engine) {
        qWarning().noquote() << "[HardwareBloc] no media engine:" << toText(engine.error());
        // Cleared so that a later event can try again; a failed listing below does the same.
        m_listening = false;
        co_return;
    }
    // The member keeps a share of the engine after this coroutine and its local result end; the
    // subscription below needs the engine alive.
    m_engine = engine->ptr;
    auto listing = m_engine->enumerateDevices();
    const auto devices = co_await listing;
    if (emit.isDone())
        co_return;
    if (!devices) {
        qWarning().noquote() << "[HardwareBloc] device listing:" << toText(devices.error());
        m_listening = false;
        co_return;
    }
    applyDevices(*devices);
    // Reached only after a successful listing, so a retry after failure does not add a second
    // connection.
    connect(m_engine.get(), &platform::media::MediaEngine::devicesChanged, this,
            [this](const QList<MediaDevice> &changed) {
                // The connection lasts as long as this object, which may be closed before it is
                // destroyed; a closed holder takes no more lists.
                if (!isClosed())
                    applyDevices(changed);
            });
}

void HardwareBloc::applyDevices(const QList<MediaDevice> &devices)
{
    // The new list is worked out against the current state, giving both the log text and the next
    // state. The text is logged before the state is moved out.
    DeviceListChange change = applyDeviceList(state(), devices);
    m_log.logEvent(LogEventType::deviceListChanged, LogType::info, change.record);
    publish(std::move(change.state));
}

} // namespace kelvara::room
