/*
 * Holds the pre-join screen's state and routes each event to a handler; the handlers here cover
 * the join check, the form and closing. Started or CheckRoomExistence sets the permissions that
 * Initialize needs to decide which previews to turn on, so it has to come first. Handlers change a
 * copy of the state and send it out whole, which is why the copy is taken after a wait and not
 * before it.
 */
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/state/prejoin/join_request_watch.h"
#include "features/meeting_session/state/prejoin/room_prepare_log.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

Q_LOGGING_CATEGORY(lcRoomPrepare, "kelvara.room.prepare")

using namespace models::room_prepare_event;
namespace effect = models::room_prepare_effect;
namespace media = platform::media;
using platform::DeviceKind;

RoomPrepareBloc::RoomPrepareBloc(std::shared_ptr<protocol::JoinRoomUseCase> joinRoom,
                                 std::shared_ptr<protocol::GetRoomTokenUseCase> getRoomToken,
                                 std::shared_ptr<protocol::GetRoomUseCase> getRoom,
                                 std::shared_ptr<media::MediaEngine> engine,
                                 std::shared_ptr<platform::PermissionService> permissions,
                                 std::function<QString()> meetingServerUrl, QObject *parent)
    : StateHolder(State{}, parent)
    , m_joinRoom(std::move(joinRoom))
    , m_getRoomToken(std::move(getRoomToken))
    , m_getRoom(std::move(getRoom))
    , m_engine(std::move(engine))
    , m_permissions(std::move(permissions))
    , m_meetingServerUrl(std::move(meetingServerUrl))
{
    on<Started>(&RoomPrepareBloc::onStarted);
    on<CheckRoomExistence>(&RoomPrepareBloc::onCheckRoomExistence);
    on<Initialize>(&RoomPrepareBloc::onInitialize);
    on<ToggleMic>(&RoomPrepareBloc::onToggleMic);
    on<ToggleCamera>(&RoomPrepareBloc::onToggleCamera);
    on<TurnCamera>(&RoomPrepareBloc::onTurnCamera, HandlerPolicy::Droppable);
    on<ChangeCameraDevice>(&RoomPrepareBloc::onChangeCameraDevice);
    on<ChangeMicDevice>(&RoomPrepareBloc::onChangeMicDevice);
    on<ValidateUsername>(&RoomPrepareBloc::onValidateUsername);
    on<ToggleSaveUsername>(&RoomPrepareBloc::onToggleSaveUsername);
    on<ToggleAgreementAnalyticsSending>(&RoomPrepareBloc::onToggleAgreement);
    on<ConnectToRoom>(&RoomPrepareBloc::onConnectToRoom);
    on<PublishTracks>(&RoomPrepareBloc::onPublishTracks);
    on<Disconnect>(&RoomPrepareBloc::onDisconnect);
    // The engine may be null here, and then no device changes are followed.
    if (m_engine)
        connect(m_engine.get(), &media::MediaEngine::devicesChanged, this,
                [this](const QList<media::MediaDevice> &devices) { dropPreviewsWithout(devices); });
}

RoomPrepareBloc::~RoomPrepareBloc()
{
    // Releases the room and tracks when nobody closed the holder; after an earlier close this does
    // nothing.
    close();
}

void RoomPrepareBloc::onStarted(const Started &event)
{
    State next = state();
    // The join has already succeeded when this event comes, so success is set without a request.
    next.joinRoomStatus = RequestSuccess{};
    next.roomPermissions = event.roomPermissions;
    next.roomType = event.roomType;
    // A null entity clears the one held before.
    next.roomEntity = event.roomEntity ? std::optional(*event.roomEntity) : std::nullopt;
    publish(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::onCheckRoomExistence(const CheckRoomExistence &event, Emitter emit)
{
    // A second check while one is loading is dropped, so the room is not joined twice at once.
    if (isLoading(state().joinRoomStatus))
        co_return;
    State loading = state();
    loading.joinRoomStatus = RequestLoading{};
    emit(std::move(loading));
    // This copy keeps the use case alive across the first wait, whatever happens to the holder.
    const auto getRoom = m_getRoom;
    // Both parameter sets are built before the first wait, so the event is not read after it.
    models::JoinRoomParams join{event.roomId, event.inviteId};
    models::GetRoomParams lookUp{event.roomId};
    const FailureOr<models::JoinRoomResult> joined = co_await m_joinRoom->call(std::move(join));
    if (emit.isDone())
        co_return;
    const FailureOr<models::RoomInfoModel> info = co_await getRoom->call(std::move(lookUp));
    if (emit.isDone())
        co_return;
    // Read after both waits, so that form changes made meanwhile are not overwritten.
    State next = state();
    if (!joined) {
        next.joinRoomStatus = RequestFailure{joined.error()};
        next.failure = joined.error();
        emit(std::move(next));
        co_return;
    }
    next.joinRoomStatus = RequestSuccess{};
    next.roomType = joined->roomType;
    // An empty list keeps the permissions already held instead of wiping them.
    if (!joined->permissions.isEmpty())
        next.roomPermissions = joined->permissions;
    // A failed lookup clears the room info but does not fail the check.
    next.roomEntity = info ? std::optional(models::toRoomInfoEntity(*info)) : std::nullopt;
    emit(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::onInitialize(const Initialize &event, Emitter emit)
{
    State next = state();
    // A device needs both the setting and the permission: with the setting on but no right to
    // share video, the flag stays false and no track is made.
    next.cameraEnabled =
        event.isCameraEnabledInSettings && models::holdsShareVideo(next.roomPermissions);
    next.micEnabled = event.isMicEnabledInSettings && models::holdsShareAudio(next.roomPermissions);
    // Copied out because next is moved away by the emit below.
    const bool camera = next.cameraEnabled;
    const bool microphone = next.micEnabled;
    emit(std::move(next));
    // Both flags show as on before their tracks exist; a refusal turns each back off.
    if (camera)
        co_await turnOn(kCamera, emit, false);
    // The microphone waits for the camera to finish, and the holder may have closed by then.
    if (microphone && !emit.isDone())
        co_await turnOn(kMicrophone, emit, false);
}

void RoomPrepareBloc::onValidateUsername(const ValidateUsername &event)
{
    // An unchanged result publishes nothing, so repeated validation causes no state updates.
    if (event.isValid == state().isUsernameValid)
        return;
    State next = state();
    next.isUsernameValid = event.isValid;
    publish(std::move(next));
}

void RoomPrepareBloc::onToggleSaveUsername(const ToggleSaveUsername &)
{
    State next = state();
    next.saveUsername = !next.saveUsername;
    publish(std::move(next));
}

void RoomPrepareBloc::onToggleAgreement(const ToggleAgreementAnalyticsSending &)
{
    State next = state();
    next.isAgreeSendAnalytics = !next.isAgreeSendAnalytics;
    publish(std::move(next));
}

void RoomPrepareBloc::close()
{
    // Guards the release too: a second close, such as the destructor's after an explicit one, must
    // not let go of things twice.
    if (isClosed())
        return;
    // Comes before the base close because it takes the room and both tracks from the state.
    releaseUnclaimed();
    StateHolder::close();
}

} // namespace kelvara::room
