#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_session.h"
#include "protocol/room/room_use_cases.h"

#include <QSet>

namespace kelvara::room {

// The backend operations of the breakout-room administration, in the holder's order.
struct RoomSessionsUseCases {
    protocol::StartSubRoomsUseCase startSubRooms;
    protocol::CreateSubRoomsUseCase createSubRooms;
    protocol::UpdateSubRoomUseCase updateSubRoom;
    protocol::DeleteSubRoomUseCase deleteSubRoom;
    protocol::AddParticipantsToSubRoomUseCase addParticipantsToSubRoom;
    protocol::RemoveParticipantsFromSubRoomUseCase removeParticipantsFromSubRoom;
    protocol::AutoDistributeToSubRoomsUseCase autoDistributeToSubRooms;
    protocol::CloseSubRoomsUseCase closeSubRooms;
    protocol::UpdateActiveRoomUseCase updateActiveRoom;
    protocol::CancelSubRoomsDistributionUseCase cancelSubRoomsDistribution;
};

using RoomSessionsHolder =
    StateHolder<models::RoomSessionsState, models::RoomSessionsEvent, models::RoomSessionsEffect>;

// Behind the breakout-room screens: the rooms and who is in each come from the main room's
// metadata that the meeting screen feeds in; every change is a backend call whose outcome
// shows up in the next metadata, and whose failure is raised for the screens to tell. A second
// tap while the same request runs sends nothing.
class RoomSessionsBloc final : public RoomSessionsHolder {
public:
    explicit RoomSessionsBloc(RoomSessionsUseCases useCases, QObject *parent = nullptr);

    // Lists the meeting's participants and sub-rooms as the session's roster has them, now and
    // whenever it changes.
    void followRoster(MeetingSession &session);

private:
    void onInit(const models::room_sessions_event::Init &event, const Emitter &emit);
    void onUpdateSessionRooms(const models::room_sessions_event::UpdateSessionRooms &event,
                              const Emitter &emit);
    QCoro::Task<> onCreateSubRooms(const models::room_sessions_event::CreateSubRooms &event,
                                   Emitter emit);
    QCoro::Task<> onStartSession(const models::room_sessions_event::StartSession &event,
                                 Emitter emit);
    QCoro::Task<> onCloseSubRooms(const models::room_sessions_event::CloseSubRooms &event,
                                  Emitter emit);
    void onSelectRoomToAddParticipants(
        const models::room_sessions_event::SelectRoomToAddParticipants &event, const Emitter &emit);
    void onSelectParticipant(const models::room_sessions_event::SelectParticipant &event,
                             const Emitter &emit);
    QCoro::Task<>
    onSaveParticipantsInRoom(const models::room_sessions_event::SaveParticipantsInRoom &event,
                             Emitter emit);
    QCoro::Task<> onRenameSubRoom(const models::room_sessions_event::RenameSubRoom &event,
                                  Emitter emit);
    void onChangeRenamingRoomId(const models::room_sessions_event::ChangeRenamingRoomId &event,
                                const Emitter &emit);
    void onToggleSearch(const models::room_sessions_event::ToggleSearch &event,
                        const Emitter &emit);
    void onSearchParticipant(const models::room_sessions_event::SearchParticipant &event,
                             const Emitter &emit);
    QCoro::Task<>
    onAutoDistributeToSubRooms(const models::room_sessions_event::AutoDistributeToSubRooms &event,
                               Emitter emit);
    QCoro::Task<>
    onCancelAutoDistribution(const models::room_sessions_event::CancelAutoDistribution &event,
                             Emitter emit);
    void onChangeRoomsCount(const models::room_sessions_event::ChangeRoomsCount &event,
                            const Emitter &emit);
    QCoro::Task<> onToggleAllowTransitionBetweenRooms(
        const models::room_sessions_event::ToggleAllowTransitionBetweenRooms &event, Emitter emit);
    QCoro::Task<> onAddSubRoom(const models::room_sessions_event::AddSubRoom &event, Emitter emit);
    QCoro::Task<> onDeleteSubRoom(const models::room_sessions_event::DeleteSubRoom &event,
                                  Emitter emit);

    // Puts the participants into their rooms again, from the state as it is now.
    static void regroup(const Emitter &emit);
    QCoro::Task<FailureOr<Unit>> addToRoom(QStringList ids, QString subRoomId);
    QCoro::Task<FailureOr<Unit>> removeFromRoom(QStringList ids, QString subRoomId);

    RoomSessionsUseCases m_useCases;
    QSet<QString> m_renaming; // sub-rooms whose rename is on its way
    QSet<QString> m_deleting; // sub-rooms whose deletion is on its way
};

} // namespace kelvara::room
