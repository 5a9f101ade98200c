#include "features/meetings/state/room_create_bloc.h"

#include "base/values/copy_with.h"

namespace kelvara::meetings {

namespace event = models::room_create_event;
namespace effect = models::room_create_effect;

RoomCreateBloc::RoomCreateBloc(protocol::CreateRoomUseCase createRoom, QObject *parent)
    : StateHolder(models::RoomCreateState{}, parent)
    , m_createRoom(createRoom)
{
    using State = models::RoomCreateState;
    on<event::ToggleRoomType>([this](const event::ToggleRoomType &e) {
        publish(copyWith(state(), &State::roomType, e.type));
    });
    on<event::ToggleRoomPermanent>([this](const event::ToggleRoomPermanent &) {
        publish(copyWith(state(), &State::isRoomPermanent, !state().isRoomPermanent));
    });
    on<event::ToggleWaitingRoom>([this](const event::ToggleWaitingRoom &) {
        publish(copyWith(state(), &State::hasWaitingRoom, !state().hasWaitingRoom));
    });
    on<event::ToggleRoomForZqUsers>([this](const event::ToggleRoomForZqUsers &) {
        publish(copyWith(state(), &State::isRoomForZqUsers, !state().isRoomForZqUsers));
    });
    // A private room admits only invited marketplace users, so the narrower switch follows it.
    on<event::ToggleRoomPrivacy>([this](const event::ToggleRoomPrivacy &) {
        const bool isPrivate = !state().isPrivateRoom;
        publish(copyWith(state(), &State::isPrivateRoom, isPrivate, &State::isRoomForZqUsers,
                         isPrivate));
    });
    on<event::ResetMeetingNameError>(&RoomCreateBloc::onResetMeetingNameError);
    on<event::CreateRoom>(&RoomCreateBloc::onCreateRoom, HandlerPolicy::Droppable);
}

void RoomCreateBloc::onResetMeetingNameError(const event::ResetMeetingNameError &)
{
    const models::RoomCreateState &s = state();
    // Built anew rather than cleared in a copy: g++ 12 then takes the emptied failure for an
    // uninitialized one.
    publish(models::RoomCreateState{s.roomCreateStatus, s.roomId, std::nullopt, false,
                                    s.isRoomPermanent, s.isPrivateRoom, s.hasWaitingRoom,
                                    s.isRoomForZqUsers, s.roomType});
}

QCoro::Task<> RoomCreateBloc::onCreateRoom(const event::CreateRoom &event, Emitter emit)
{
    if (!event.createRoomParams.params)
        co_return;
    models::CreateRoomParams params = *event.createRoomParams.params;
    // A standing meeting stays in the lists and needs a name there; one that is gone in a day
    // may go untitled. The sender has trimmed the name.
    if (params.roomName.isEmpty() && emit.state().isRoomPermanent) {
        emit(copyWith(emit.state(), &models::RoomCreateState::meetingNameFailure,
                      Failure(MeetingNameRequiredFailure{})));
        co_return;
    }
    auto loading = emit.state();
    loading.roomCreateStatus = RequestLoading{};
    emit(std::move(loading));
    auto creating = m_createRoom.call(std::move(params));
    const FailureOr<QString> created = co_await creating;
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    if (!created) {
        next.roomCreateStatus = RequestFailure{created.error()};
        emit(std::move(next));
        emit.raise(effect::ShowRoomCreateErrorDialog{created.error()});
        co_return;
    }
    next.roomCreateStatus = RequestSuccess{};
    next.roomId = *created;
    emit(std::move(next));
    emit.raise(effect::GoToRoomPreparePage{*created});
}

} // namespace kelvara::meetings
