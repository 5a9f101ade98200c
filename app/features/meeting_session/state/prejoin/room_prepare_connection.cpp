#include "base/state/failure_or_task.h"
#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/prejoin/join_request_watch.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/state/prejoin/room_prepare_log.h"
#include "features/meeting_session/state/prejoin/room_prepare_steps.h"

#include <QUrl>

// The media connection of the pre-join holder: the token, the room, the publishing on entry
// and the leaving. Each connect takes a new turn; a disconnect or another connect makes an
// older one leave its room quietly.
namespace kelvara::room {

using namespace models::room_prepare_event;
using models::RoomAdmission;
namespace media = platform::media;
using platform::DeviceKind;

namespace {

// Whether the connect put the user in the room asked for: a token for another room would put
// them in the wrong meeting.
bool joinedRequestedRoom(const media::MediaResult &connected, const media::MediaRoom &room,
                         const QString &roomId)
{
    if (!connected) {
        qCWarning(lcRoomPrepare).noquote()
            << "connecting the media room failed:" << toText(connected.error());
        return false;
    }
    if (room.name() != roomId) {
        qCWarning(lcRoomPrepare).noquote() << "the media token opened another room:" << room.name();
        return false;
    }
    return true;
}

// Where a user who has just entered stands: the answer heard already, else what the local
// metadata says; none when that metadata is not an object.
RoomAdmission admissionOnEntry(const media::MediaRoom &room, RoomAdmission heard)
{
    const auto local = room.localParticipant();
    const std::optional<bool> admitted = admittedByMetadata(local ? local->metadata : QString());
    if (!admitted) {
        qCWarning(lcRoomPrepare) << "the local metadata is not a JSON object";
        return RoomAdmission::none;
    }
    if (heard != RoomAdmission::none)
        return heard;
    return *admitted ? RoomAdmission::admitted : RoomAdmission::waiting;
}

} // namespace

QCoro::Task<> RoomPrepareBloc::onConnectToRoom(const ConnectToRoom &event, Emitter emit)
{
    const auto &payload = event.roomConnectInfoPayload;
    if (!payload || payload->roomId.isEmpty())
        co_return;
    // One room at a time: a second press while connecting, or once connected, does nothing.
    if (isLoading(state().connectRoomStatus) || state().room)
        co_return;
    State loading = state();
    loading.connectRoomStatus = RequestLoading{};
    emit(std::move(loading));
    const int turn = ++m_connectTurn;

    const auto &entity = state().roomEntity;
    const std::optional<bool> agreement = entity && entity->requiredAnalyticsAgreement
                                              ? std::optional(state().isAgreeSendAnalytics)
                                              : std::nullopt;
    const QString name = payload->userName.value_or(QString()).trimmed();
    models::GetRoomTokenParams request{
        payload->roomId, name.isEmpty() ? std::nullopt : std::optional(name), agreement};
    const FailureOr<QString> token = co_await m_getRoomToken->call(std::move(request));
    if (emit.isDone() || turn != m_connectTurn)
        co_return;
    if (!token || token->isEmpty()) {
        State failed = state();
        failed.connectRoomStatus =
            RequestFailure{token ? Failure(RoomTokenFailure{}) : token.error()};
        emit(std::move(failed));
        co_return;
    }

    co_await enterRoom(emit, event, turn, *token);
}

QCoro::Task<> RoomPrepareBloc::enterRoom(Emitter emit, const ConnectToRoom &event, int turn,
                                         QString token)
{
    const media::RoomOptions options = meetingRoomOptions(sharedFilterIfSupported());
    const MediaRoomPtr room(m_engine->createRoom(options));
    m_connecting = room;
    watchJoinRequest(room);
    const QUrl serverUrl(m_meetingServerUrl());
    auto connecting = room->connect(serverUrl, token, meetingConnectOptions());
    const media::MediaResult connected = co_await connecting;
    bool entered = joinedRequestedRoom(connected, *room, event.roomConnectInfoPayload->roomId);
    if (entered && event.isMicEnabledInSettings && !emit.isDone() && turn == m_connectTurn)
        entered = co_await publishOnConnect(room, DeviceKind::Microphone);
    if (entered && event.isCameraEnabledInSettings && !emit.isDone() && turn == m_connectTurn)
        entered = co_await publishOnConnect(room, DeviceKind::Camera);
    if (emit.isDone() || turn != m_connectTurn) {
        leaveInBackground(room);
        co_return;
    }
    m_connecting.reset();
    const RoomAdmission admission =
        entered ? admissionOnEntry(*room, m_joinRequest->answer()) : RoomAdmission::none;
    if (admission == RoomAdmission::none) {
        co_await leaveFailedRoom(emit, room, turn);
        co_return;
    }
    State next = state();
    next.connectRoomStatus = RequestSuccess{};
    next.room = models::MediaRoomHandle(room);
    next.admission = admission;
    emit(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::leaveFailedRoom(Emitter emit, MediaRoomPtr room, int turn)
{
    // A room that failed is left and let go, whatever went wrong.
    m_joinRequest.reset();
    co_await room->disconnect();
    if (emit.isDone() || turn != m_connectTurn)
        co_return;
    State failed = state();
    failed.connectRoomStatus = RequestFailure{RoomConnectFailure{}};
    emit(std::move(failed));
}

QCoro::Task<bool> RoomPrepareBloc::publishOnConnect(MediaRoomPtr room, DeviceKind kind)
{
    const auto engine = m_engine;
    const bool microphone = kind == DeviceKind::Microphone;
    if (!co_await requestSystemPermission(m_permissions, kind))
        co_return true; // a refused device is simply not published
    // Each task awaited as a named value: g++ 12 lets a track made inside a conditional
    // co_await go before it is used.
    auto making = microphone ? engine->createMicrophoneTrack(room->options().defaultAudioCapture)
                             : engine->createCameraTrack(room->options().defaultCameraCapture);
    const auto created = co_await making;
    if (!created) {
        // A device the settings turn on but the machine lacks stays off; the join goes on.
        qCWarning(lcRoomPrepare).noquote()
            << "a track for the connect did not start:" << toText(created.error());
        co_return true;
    }
    if (!room->localParticipant()) {
        (*created)->stop();
        co_return true;
    }
    const auto source = microphone ? media::TrackSource::Microphone : media::TrackSource::Camera;
    const std::shared_ptr<media::LocalTrack> track = *created;
    const media::PublishOptions options = publishOptionsFor(room->options(), source);
    auto publishing = room->publishTrack(track, options);
    const auto published = co_await publishing;
    if (!published) {
        qCWarning(lcRoomPrepare).noquote()
            << "publishing on connect failed:" << toText(published.error());
        (*created)->stop();
    }
    co_return published.has_value();
}

void RoomPrepareBloc::watchJoinRequest(const MediaRoomPtr &room)
{
    m_joinRequest = std::make_unique<JoinRequestWatch>(
        room, [this](RoomAdmission answer) { applyAnswer(answer); });
}

void RoomPrepareBloc::applyAnswer(RoomAdmission answer)
{
    // Before the connect ends the answer waits in the watch; after an answer nothing changes.
    if (state().admission != RoomAdmission::waiting)
        return;
    State next = state();
    next.admission = answer;
    publish(std::move(next));
}

void RoomPrepareBloc::onPublishTracks(const PublishTracks &event)
{
    const State &now = state();
    const MediaRoomPtr room = now.room.shared();
    if (!room)
        return;
    m_handedOver = true;
    const bool present = room->localParticipant() != nullptr;
    if (present && now.cameraEnabled && now.videoTrack &&
        models::holdsShareVideo(now.roomPermissions)) {
        m_published.append(now.videoTrack.shared());
        publishInBackground(*room, now.videoTrack.shared(),
                            publishOptionsFor(room->options(), media::TrackSource::Camera));
    }
    if (present && now.micEnabled && now.audioTrack &&
        models::holdsShareAudio(now.roomPermissions)) {
        m_published.append(now.audioTrack.shared());
        publishInBackground(*room, now.audioTrack.shared(),
                            publishOptionsFor(room->options(), media::TrackSource::Microphone));
    }
    if (!event.audioOutputDevice.deviceId.isEmpty())
        detach(room->setAudioOutputDevice(event.audioOutputDevice),
               QStringLiteral("RoomPrepareBloc: choosing the speaker"));
}

QCoro::Task<> RoomPrepareBloc::onDisconnect(const Disconnect &, Emitter emit)
{
    ++m_connectTurn;
    ++m_micTurn;
    ++m_cameraTurn;
    m_joinRequest.reset();
    leaveInBackground(std::exchange(m_connecting, nullptr));
    const MediaRoomPtr room = state().room.shared();
    if (room) {
        co_await room->disconnect();
        if (emit.isDone())
            co_return;
    }
    releaseTrack(state().audioTrack);
    releaseTrack(state().videoTrack);
    m_handedOver = false;
    m_published.clear();
    State next = state();
    next.connectRoomStatus = RequestInitial{};
    next.room = {};
    next.admission = RoomAdmission::none;
    emit(std::move(next));
}

void RoomPrepareBloc::releaseUnclaimed()
{
    m_joinRequest.reset();
    leaveInBackground(std::exchange(m_connecting, nullptr));
    if (!m_handedOver)
        leaveInBackground(state().room.shared());
    for (const auto &track : {state().audioTrack, state().videoTrack}) {
        if (!m_published.contains(track.shared()))
            releaseTrack(track);
    }
}

} // namespace kelvara::room
