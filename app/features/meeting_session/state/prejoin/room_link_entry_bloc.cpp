/*
 * Handles one event in a fixed order: parse the text, join, look the room up, then report. The
 * state carries loading, failure or success for the dialog, while one-time effects carry the link
 * onward. A failed parse ends the check before a request is made, and an emitter that is done
 * after either wait ends it silently.
 */
#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"

#include "features/meeting_session/domain/prejoin/room_link.h"

namespace kelvara::room {

namespace effect = models::room_link_entry_effect;

RoomLinkEntryBloc::RoomLinkEntryBloc(protocol::JoinRoomUseCase joinRoom,
                                     protocol::GetRoomUseCase getRoom, QObject *parent)
    : StateHolder(models::RoomLinkEntryState{}, parent)
    , m_joinRoom(joinRoom)
    , m_getRoom(getRoom)
{
    on<models::room_link_entry_event::CheckRoomExisting>(&RoomLinkEntryBloc::onCheckRoomExisting);
}

QCoro::Task<> RoomLinkEntryBloc::onCheckRoomExisting(
    const models::room_link_entry_event::CheckRoomExisting &event, Emitter emit)
{
    // A second press while the first check runs would join twice.
    if (isLoading(state().joinRoomStatus))
        co_return;
    emit({RequestLoading{}});
    const auto parsed = parseRoomLink(event.mainUrl, event.link);
    if (!parsed) {
        emit({RequestFailure{parsed.error()}});
        co_return;
    }
    // Shared, since the raised effect carries the link on after this coroutine ends.
    const auto link = std::make_shared<models::RoomConnectInfoPayload>(*parsed);
    models::JoinRoomParams joinParams{link->roomId, link->inviteId};
    auto joining = m_joinRoom.call(std::move(joinParams));
    const auto joined = co_await joining;
    if (emit.isDone())
        co_return;
    // The lookup only adds what the pre-join screen shows; the join decides.
    models::GetRoomParams lookupParams{link->roomId};
    auto lookingUp = m_getRoom.call(std::move(lookupParams));
    const auto room = co_await lookingUp;
    if (emit.isDone())
        co_return;
    // A failed join is reported here, after the lookup, whose result is then unused.
    if (!joined) {
        emit({RequestFailure{joined.error()}});
        // This failure also raises an effect with the link, on top of the failure state.
        if (joined.error().is<AuthorizedUsersOnlyFailure>())
            emit.raise(effect::NeedAuthorize{link});
        co_return;
    }
    emit({RequestSuccess{}});
    // A failed lookup still reports the room, with null room info.
    emit.raise(effect::RoomExist{
        link, joined->permissions, joined->roomType,
        room ? std::make_shared<models::RoomInfoEntity>(models::toRoomInfoEntity(*room))
             : nullptr});
}

} // namespace kelvara::room
