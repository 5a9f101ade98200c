/*
 * Keeps the media of the current room in line with the chosen devices, the sound mute and the
 * traffic saving setting. Changes of settings and devices are compared with the last values held
 * here, and only real differences start work. Tracks that change later are handled signal by
 * signal, and those already in a room are caught up with when it is entered. The work runs as
 * detached tasks, so nothing here waits for a result.
 */
#include "features/meeting_session/state/policies/meeting_media_policy.h"

#include "base/state/detach.h"
#include "core/settings/app_config_cubit.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/remote_track_switches.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "platform/media/media_engine.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcBindings, "kelvara.room.bindings", QtInfoMsg)

using platform::media::MediaDevice;
using platform::media::MediaEngine;
using platform::media::MediaRoom;

// The room object lives until the work on it is over.
template <class Work> void onRoom(MediaRoom *room, const QString &what, Work work)
{
    // No room is a normal case, such as a device change outside a meeting. The values are kept by
    // the policy and used when a room is entered.
    if (!room)
        return;
    // The work object goes away when this function returns, though its task may still be running.
    // A coroutine started by it must therefore hold its own copies.
    detach(work(*room), u"Room page: "_s + what);
}

// The parameters are taken by value and live in the coroutine: the engine stays alive throughout,
// while the room may vanish and is tested after the wait. A failed engine selection is logged, and
// the room is still switched.
QCoro::Task<> selectAudioInput(std::shared_ptr<MediaEngine> engine, QPointer<MediaRoom> room,
                               MediaDevice device)
{
    auto selecting = engine->selectAudioInput(device);
    if (const auto selected = co_await selecting; !selected)
        qCWarning(lcBindings).noquote() << "[RoomPage] audio input:" << toText(selected.error());
    if (room) {
        // The live microphone moves too, not only the next one.
        auto switching = switchMicrophoneDeviceOf(*room, device);
        co_await switching;
    }
}

QCoro::Task<> selectAudioOutput(std::shared_ptr<MediaEngine> engine, QPointer<MediaRoom> room,
                                MediaDevice device)
{
    auto selecting = engine->selectAudioOutput(device);
    if (const auto selected = co_await selecting; !selected)
        qCWarning(lcBindings).noquote() << "[RoomPage] audio output:" << toText(selected.error());
    // The engine's choice stands even without a room; only the routing inside the room is left
    // out.
    if (!room)
        co_return;
    auto routing = room->setAudioOutputDevice(device);
    if (const auto routed = co_await routing; !routed)
        qCWarning(lcBindings).noquote() << "[RoomPage] room output:" << toText(routed.error());
}

} // namespace

// The present states are taken as the baseline, so devices already selected are not applied again;
// only later changes are.
MeetingMediaPolicy::MeetingMediaPolicy(MeetingSession &session, MeetingRoomHolder &meeting,
                                       core::AppConfigCubit &settings, HardwareBloc &devices,
                                       std::shared_ptr<MediaEngine> engine, QObject *parent)
    : QObject(parent)
    , m_session(&session)
    , m_meeting(&meeting)
    , m_engine(std::move(engine))
    , m_devices(devices.state())
    , m_audioOutputMuted(devices.state().isAudioOutputMuted)
    , m_saveTraffic(settings.state().isSaveTraffic)
{
    settings.watch(this, [this](const core::AppConfigState &config) {
        // The watcher also hears of other settings; an unchanged value ends here, with the stored
        // one already up to date.
        if (std::exchange(m_saveTraffic, config.isSaveTraffic) == config.isSaveTraffic)
            return;
        // The main room, also from a sub-room: a sub-room's cameras are caught as they come.
        onRoom(m_session ? m_session->mainRoom() : nullptr, u"traffic saving"_s,
               [subscribe = !config.isSaveTraffic](MediaRoom &room) {
                   return applyTrafficSavingToCameras(room, subscribe);
               });
    });
    devices.watch(this, [this](const models::HardwareBlocState &state) { onDevices(state); });
    connect(&session, &MeetingSession::signalled, this, &MeetingMediaPolicy::applyPolicy);
    meeting.effects(this, [this](const models::RoomEffect &effect) {
        if (std::holds_alternative<models::room_effect::EnteredRoom>(effect))
            onRoomEntered();
    });
}

void MeetingMediaPolicy::onRoomEntered()
{
    // What the room entered already holds.
    onRoom(room(), u"room entered"_s,
           [muted = m_audioOutputMuted, subscribe = !m_saveTraffic](MediaRoom &entered) {
               // The inner lambda captures nothing and gets its values as parameters, which are
               // copied into the coroutine. Captures of the outer lambda would be gone after the
               // first wait. The room pointer is tested again before each step for the same
               // reason: the room may close in between.
               return [](QPointer<MediaRoom> in, bool muted, bool subscribe) -> QCoro::Task<> {
                   // Nothing needs undoing when the sound is on, so the flag is only set for a
                   // muted user.
                   if (muted && in) {
                       auto pausing = setRemoteTracksFlag(*in, true);
                       co_await pausing;
                   }
                   if (in) {
                       auto receiving = applyToRemoteTracks(*in, subscribe);
                       co_await receiving;
                   }
               }(&entered, muted, subscribe);
           });
}

void MeetingMediaPolicy::applyPolicy(const RoomSignal &roomSignal)
{
    const auto *track = std::get_if<room_signal::TrackChanged>(&roomSignal);
    if (!track || !m_session)
        return;
    // Uses the room the signal came through, which need not be the current one. The settings are
    // copied as they are at the time of the signal.
    onRoom(
        m_session->roomOf(track->inSubRoom), u"subscription policy"_s,
        [change = *track, saveTraffic = m_saveTraffic, muted = m_audioOutputMuted](MediaRoom &r) {
            return applyTrackSubscriptionPolicy(r, change, saveTraffic, muted);
        });
}

MediaRoom *MeetingMediaPolicy::room() const
{
    // Null when the holder is gone, which callers treat like having no room.
    return m_meeting ? currentRoom(m_meeting->state()) : nullptr;
}

void MeetingMediaPolicy::onDevices(const models::HardwareBlocState &devices)
{
    // The new state is stored before any work starts, and the old one is kept for the comparisons.
    // A cleared selection does nothing by itself, but going from device A to none and back to A
    // applies A again, because it is compared with none.
    const models::HardwareBlocState before = std::exchange(m_devices, devices);
    if (devices.selectedAudioInput && devices.selectedAudioInput != before.selectedAudioInput)
        detach(selectAudioInput(m_engine, room(), *devices.selectedAudioInput),
               u"Room page: audio input"_s);
    if (devices.selectedAudioOutput && devices.selectedAudioOutput != before.selectedAudioOutput)
        detach(selectAudioOutput(m_engine, room(), *devices.selectedAudioOutput),
               u"Room page: audio output"_s);
    // Audio devices go to the engine even without a room; the camera is switched only in a room.
    if (devices.selectedVideoInput && devices.selectedVideoInput != before.selectedVideoInput)
        onRoom(room(), u"camera device"_s, [device = *devices.selectedVideoInput](MediaRoom &r) {
            return switchCameraDeviceOf(r, device);
        });
    if (devices.isAudioOutputMuted != before.isAudioOutputMuted) {
        // Stored even when there is no room, so that the next room entered starts out muted if it
        // should. Both directions are applied, as unmuting has to clear the flag again.
        m_audioOutputMuted = devices.isAudioOutputMuted;
        onRoom(room(), u"incoming sound"_s, [muted = m_audioOutputMuted](MediaRoom &r) {
            return setRemoteTracksFlag(r, muted);
        });
    }
}

} // namespace kelvara::room
