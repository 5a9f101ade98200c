#include "base/values/copy_with.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

// What the meeting screen shows: drawers, full screen, controls, panels and the banned list.
// None of these asks the backend or the media layer.
namespace kelvara::room {

using models::MeetingLists;
using models::MeetingView;
using models::RoomNewState;
namespace event = models::meeting_room_event;

void MeetingRoomBloc::registerViewHandlers()
{
    // The open drawer closes when sent again; the tab is always the event's.
    on<event::OpenDrawer>([this](const event::OpenDrawer &e) {
        const auto drawer = state().view.openDrawer == e.drawer ? std::nullopt : e.drawer;
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::openDrawer, drawer,
                           &MeetingView::participantTabInitialIndex, e.tabIndex));
    });
    // On the go picks the large tile by its own rule.
    on<event::ToggleOnTheGo>([this](const event::ToggleOnTheGo &) {
        Update update = beginUpdate();
        update.state.view.onTheGoEnabled = !update.state.view.onTheGoEnabled;
        refreshParticipantTracks(update);
        commit(std::move(update));
    });
    on<event::ToggleEmojiPanel>([this](const event::ToggleEmojiPanel &) {
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::expansionEmojiPanedEnabled,
                           !state().view.expansionEmojiPanedEnabled));
    });
    on<event::SelectParticipantFilter>([this](const event::SelectParticipantFilter &e) {
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::selectedParticipantFilter,
                           e.filter));
    });
    on<event::SetControlsVisible>([this](const event::SetControlsVisible &e) {
        publish(
            copyWithIn(state(), &RoomNewState::view, &MeetingView::isControlsVisible, e.visible));
    });
    on<event::SetFullScreenTrack>([this](const event::SetFullScreenTrack &e) {
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::fullScreenTrack, e.track));
    });
}

} // namespace kelvara::room
