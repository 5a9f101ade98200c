/*
 * Sets up the meeting's state holder, starts it with a connected room and tears it down. The
 * constructor ties each event to its handler and routes the signals of m_session to
 * onRoomSignal(). onStarted() fills the state from the room and only then lets the session follow
 * it. close() stops the microphone levels and starts disconnecting the rooms without waiting for
 * them. Reactions go out as data messages through the main room.
 */
#include "features/meeting_session/state/meeting_room_bloc.h"

#include "base/values/copy_with.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_log.h"
#include "platform/media/media_engine.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using kelvara::models::MeetingRooms;
using kelvara::models::MeetingView;
using kelvara::models::RoomNewState;

namespace kelvara::room {

namespace event = models::meeting_room_event;

// The threshold is info, so debug lines in this category, such as those for failed requests, show
// only when logging rules enable them.
Q_LOGGING_CATEGORY(lcMeeting, "kelvara.room.meeting", QtInfoMsg)

namespace {

// The empty metadata stands until onStarted() reads the room's own, and stays if that cannot be
// read.
RoomNewState initialState()
{
    RoomNewState state;
    state.rooms.roomMeta = emptyRoomMeta();
    return state;
}

// An empty handle is ignored, so close() can pass each of its rooms without checking.
void disconnectLater(const models::MeetingRoomHandle &room)
{
    if (!room)
        return;
    // The room object lives until its disconnect is over.
    detach(
        [](std::shared_ptr<platform::media::MediaRoom> leaving) -> QCoro::Task<> {
            // The room comes in as a parameter, not a capture: the coroutine keeps its own copy of
            // the parameter, while captures would be gone with the temporary lambda.
            co_await leaving->disconnect();
        }(room.shared()),
        u"MeetingRoomBloc: disconnecting a room"_s);
}

} // namespace

// The monitor is chosen from m_media, since the media parameter has already been moved from;
// m_media must therefore be declared before m_microphoneLevels. With the fallback the pointer is
// never null, and the other methods use it unchecked.
MeetingRoomBloc::MeetingRoomBloc(MeetingRoomUseCases useCases, MeetingRoomMedia media,
                                 QObject *parent)
    : StateHolder(initialState(), parent)
    , m_useCases(useCases)
    , m_media(std::move(media))
    , m_microphoneLevels(m_media.microphoneLevels ? m_media.microphoneLevels
                                                  : std::make_shared<MicrophoneLevelMonitor>())
{
    connect(&m_session, &MeetingSession::signalled, this, &MeetingRoomBloc::onRoomSignal);
    // In the order of the event union; three cases nothing sends have no handler.
    on<event::Started>(&MeetingRoomBloc::onStarted);
    on<event::StartMicrophoneService>(
        [this](const event::StartMicrophoneService &) { startMicrophoneLevels(); });
    registerViewHandlers(); // cases 2, 10, 12, 19-21: what the screen shows
    on<event::MuteAll>(&MeetingRoomBloc::onMuteAll);
    on<event::SetUsersCanShareAudio>(&MeetingRoomBloc::onSetUsersCanShareAudio);
    on<event::SetUsersCanShareVideo>(&MeetingRoomBloc::onSetUsersCanShareVideo);
    on<event::SetUsersCanShareScreen>(&MeetingRoomBloc::onSetUsersCanShareScreen);
    on<event::SetWaitingRoom>(&MeetingRoomBloc::onSetWaitingRoom);
    on<event::ToggleChatOverlay>([this](const event::ToggleChatOverlay &) {
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::isChatOverlayVisible,
                           !state().view.isChatOverlayVisible));
    });
    on<event::ToggleRaiseHand>(&MeetingRoomBloc::onToggleRaiseHand);
    on<event::SelectAudioInput>(&MeetingRoomBloc::onSelectAudioInput);
    on<event::ToggleCamera>(&MeetingRoomBloc::onToggleCamera);
    on<event::RejectJoinRequest>(&MeetingRoomBloc::onRejectJoinRequest);
    on<event::AcceptJoinRequest>(&MeetingRoomBloc::onAcceptJoinRequest);
    on<event::AcceptAllJoinRequests>(&MeetingRoomBloc::onAcceptAllJoinRequests);
    // Among these registrations only this one passes a policy and a window, which limits how often
    // a burst of reactions reaches the handler.
    on<event::SendReaction>(&MeetingRoomBloc::onSendReaction, HandlerPolicy::Throttled,
                            kReactionWindow);
    on<event::MoveToSubRoom>(&MeetingRoomBloc::onMoveToSubRoom);
    on<event::AcceptSubRoomInvite>(&MeetingRoomBloc::onAcceptSubRoomInvite);
    on<event::RejectSubRoomInvite>(&MeetingRoomBloc::onRejectSubRoomInvite);
    on<event::MoveToCommonRoom>(&MeetingRoomBloc::onMoveToCommonRoom);
    on<event::CallModerator>(&MeetingRoomBloc::onCallModerator);
    on<event::SearchParticipants>(&MeetingRoomBloc::onSearchParticipants);
    on<event::SetVisibleParticipantCount>([this](const event::SetVisibleParticipantCount &e) {
        publish(copyWithIn(state(), &RoomNewState::view,
                           &MeetingView::visibleParticipantOnPageCount, e.count));
    });
    on<event::StartRecording>(&MeetingRoomBloc::onStartRecording);
    on<event::StopRecording>(&MeetingRoomBloc::onStopRecording);
    on<models::RoomPrivacyChangeEvent>(&MeetingRoomBloc::onChangeRoomPrivacy);
    on<event::StartBroadcast>(&MeetingRoomBloc::onStartBroadcast);
    on<event::StopBroadcast>(&MeetingRoomBloc::onStopBroadcast);
}

MeetingRoomBloc::~MeetingRoomBloc()
{
    // Closes a holder that was not closed before; after an earlier close() the rooms are not
    // disconnected again.
    close();
}

void MeetingRoomBloc::close()
{
    if (!isClosed()) {
        // The recorder goes first, so it no longer reports to the monitor that is closed next.
        m_levelRecorder.reset();
        m_microphoneLevels->close();
        // Not awaited: the media layer may wait seconds for the server.
        disconnectLater(state().rooms.room);
        disconnectLater(state().rooms.subRoom);
        // This room and the tracks below are held in members, so the two calls above do not cover
        // them. The exchange empties the members, and code that looks at them later finds nothing
        // to use.
        disconnectLater(models::MeetingRoomHandle(std::exchange(m_connectingSubRoom, nullptr)));
        std::exchange(m_connectingTracks, {}).stopAll();
    }
    StateHolder::close();
}

void MeetingRoomBloc::startMicrophoneLevels()
{
    // A running recorder is kept, so repeated events do not start a second one. After a failed
    // start m_levelRecorder stays empty, and the next event tries again.
    if (m_levelRecorder || !m_media.engine || m_microphoneLevels->isClosed())
        return;
    auto recorder = m_media.engine->recordMicrophoneLevels({});
    if (!recorder) {
        qCWarning(lcMeeting).noquote()
            << "[MeetingRoomBloc] microphone levels:" << recorder.error().message;
        return;
    }
    m_levelRecorder = std::move(*recorder);
    // Qt drops this connection when either object is destroyed, so resetting the recorder is
    // enough to end the reports.
    connect(m_levelRecorder.get(), &platform::media::MicrophoneLevels::amplitude,
            m_microphoneLevels.get(), &MicrophoneLevelMonitor::report);
}

void MeetingRoomBloc::onStarted(const event::Started &e)
{
    auto *room = e.room.get();
    // The room can be set only once; a second start leaves the state and the followed room as they
    // are.
    if (!room || state().rooms.room) {
        qCWarning(lcMeeting) << "[MeetingRoomBloc] started without a room or a second time";
        return;
    }
    RoomNewState next = copyWithIn(state(), &RoomNewState::rooms, &MeetingRooms::room, e.room);
    // Unreadable metadata keeps what is known: the room is followed all the same.
    if (auto meta = readRoomMeta(*room))
        next.rooms.roomMeta = std::move(*meta);
    else
        qCWarning(lcMeeting).noquote()
            << "[MeetingRoomBloc] room metadata:" << toText(meta.error());
    // There may be no local participant yet; the metadata in the state then stays as it was.
    if (const auto local = room->localParticipant()) {
        if (auto meta = readParticipantMeta(*local))
            next.rooms.localParticipantMeta = std::move(*meta);
        else
            qCWarning(lcMeeting).noquote()
                << "[MeetingRoomBloc] own metadata:" << toText(meta.error());
    }
    // The new state is completed by refreshFromRooms() before the commit, so the room and what is
    // derived from it are handed over in one update.
    Update update{std::move(next), {}};
    refreshFromRooms(update);
    commit(std::move(update));
    // Following starts after the commit, so a signal from the session finds the room already in
    // the state.
    m_session.followMainRoom(e.room.shared());
}

QCoro::Task<> MeetingRoomBloc::onSendReaction(const event::SendReaction &e, Emitter emit)
{
    // Signalled before any check, so it comes also when there is no room or the sending fails.
    Q_EMIT reactionSent(e.reaction);
    // The shared pointer keeps the room alive during the await, even if the state lets go of it.
    const auto room = emit.state().rooms.room.shared(); // the main room, also from a sub-room
    if (!room || !room->localParticipant()) {
        qCWarning(lcMeeting) << "Failed to send reaction: not in a room";
        co_return;
    }
    // A given xPos is sent as it is, for example 0.25; without one a random position from 0 up to
    // but not including 1 is used.
    const models::RoomReactionPayload message{
        e.reaction.displayName, e.reaction.reactionType,
        e.reaction.xPos.value_or(QRandomGenerator::global()->generateDouble())};
    auto outgoing = writeReaction(message);
    auto publishing = room->publishData(std::move(outgoing.payload), std::move(outgoing.options));
    const auto published = co_await publishing;
    // A failed send is only logged; it changes no state and raises no effect.
    if (!published)
        qCWarning(lcMeeting).noquote() << "Failed to send reaction" << toText(published.error());
}

} // namespace kelvara::room
