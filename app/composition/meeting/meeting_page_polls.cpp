/*
 * Puts polls on the meeting page and starts the poll holder for the meeting's room. Desktop and
 * handset share one card, which refreshes when the local participant's data changes; the desktop
 * may also get a section with an editor for new polls. The callbacks hold the meeting, the poll
 * holder and the page by reference, so these must outlive the widgets made here.
 */
#include "composition/meeting/meeting_page_polls.h"

#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/stage/meeting_stage_area.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/polls/domain/poll_audience.h"
#include "features/polls/state/create_poll_bloc.h"
#include "features/polls/state/poll_bloc.h"
#include "features/polls/state/poll_countdown.h"
#include "features/polls/ui/poll_editor.h"
#include "features/polls/ui/poll_overlay.h"
#include "features/polls/ui/polls_section.h"
#include "ui_kit/overlay/anchored_popup.h"

#include <QLayout>

namespace kelvara::composition {
namespace {

// What the editor's start sends: the room the user is in now, its session, the user.
models::create_poll_event::CreatePoll startParamsOf(const models::RoomNewState &state)
{
    // With no local participant in the state, the user id is sent as an empty string.
    const auto local = room::currentLocalParticipant(state);
    return {.roomId = room::currentRoomIdOf(state),
            .roomSid = room::currentRoomMeta(state).roomSessionId,
            .userId = local ? local->identity : QString()};
}

// A new draft holder for every opening; it is closed once the popup and its editor are gone.
void openEditor(QWidget *anchor, room::MeetingRoomBloc &meeting, core::ServiceLocator &locator)
{
    // The editor works on a raw pointer to the draft, so something else has to keep it alive: the
    // closure connected to the popup's destruction below does that.
    auto create = locator.locate<polls::CreatePollBloc>();
    ui::AnchoredPopup *popup = polls::PollEditor::openAnchored(
        anchor, {.create = create.get(),
                 .startParams = [&meeting] { return startParamsOf(meeting.state()); },
                 .isWebinar =
                     [&meeting] {
                         return room::mainRoomMetaOrDefault(meeting.state()).roomType ==
                                models::RoomType::webinar;
                     }});
    // Without a popup no destroyed signal will come, so the draft is closed right here.
    if (!popup) {
        create->close();
        return;
    }
    QObject::connect(popup, &QObject::destroyed, [create] { create->close(); });
    // The editor goes with the meeting page it reads.
    QObject::connect(anchor, &QObject::destroyed, popup,
                     [popup] { popup->closeWith(std::nullopt); });
}

QWidget *pollCard(polls::PollBloc &poll, room::MeetingRoomBloc &meeting)
{
    // The participant is supplied as a function, so each refresh of the card sees the data of that
    // moment.
    auto *overlay = new polls::PollOverlay(
        {.poll = &poll,
         .countdown = &polls::PollCountdown::instance(),
         .participant = [&meeting] { return room::localParticipantMetaOf(meeting.state()); },
         .inAudience = polls::isInPollAudience});
    // Who the participant is decides the card's first page.
    meeting.watch(
        overlay,
        [](const models::RoomNewState &state) { return room::localParticipantMetaOf(state); },
        [overlay](const models::ParticipantMeta &) { overlay->refresh(); });
    return overlay;
}

} // namespace

void placeMeetingPolls(room::MeetingRoomPage &page, polls::PollBloc &poll,
                       room::MeetingRoomBloc &meeting, bool marketplace,
                       core::ServiceLocator &locator)
{
    // The slot's layout takes the card over, so the slot must already have a layout.
    page.stageArea()->pollCardSlot()->layout()->addWidget(pollCard(poll, meeting));
    if (!marketplace)
        return;
    page.setPollsSection(new polls::PollsSection(
        {.poll = &poll,
         .openEditor = [&meeting,
                        &locator](QWidget *anchor) { openEditor(anchor, meeting, locator); },
         .closePanel =
             [&meeting] {
                 // An OpenDrawer event that names no drawer is what closes the panel.
                 meeting.add(models::meeting_room_event::OpenDrawer{std::nullopt, 0});
             },
         .pushPage = [&page](QWidget *results) { page.pushManagePage(results); },
         .popPage = [&page] { page.popManagePage(); }}));
}

void placeHandsetPollCard(room::HandsetMeetingPage &page, polls::PollBloc &poll,
                          room::MeetingRoomBloc &meeting)
{
    page.setPollCard(pollCard(poll, meeting));
}

// Init comes first, so the holder knows its room before it is told to follow a poll. With
// activePollID empty, Init is all that is sent; with an id such as "p7", Connect follows at once.
void startMeetingPolls(polls::PollBloc &poll, const room::MeetingRoomBloc &meeting,
                       const QString &roomId, const QString &roomSid)
{
    poll.add(models::poll_event::Init{roomId, roomSid});
    if (!room::mainRoomMetaOrDefault(meeting.state()).activePollID.isEmpty())
        followRunningPoll(poll, meeting, roomId);
}

void followRunningPoll(polls::PollBloc &poll, const room::MeetingRoomBloc &meeting,
                       const QString &roomId)
{
    // The participant's data is taken as it is now, so a later call for a new poll sends the
    // current role.
    poll.add(models::poll_event::Connect{roomId, room::localParticipantMetaOf(meeting.state())});
}

} // namespace kelvara::composition
