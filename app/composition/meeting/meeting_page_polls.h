#pragma once

#include "core/locator/service_locator.h"

#include <QString>

namespace kelvara::polls {
class PollBloc;
}
namespace kelvara::room {
class HandsetMeetingPage;
class MeetingRoomBloc;
class MeetingRoomPage;
} // namespace kelvara::room

namespace kelvara::composition {

// The meeting's polls on its page, over the page's poll holder: the card in the stage's
// bottom-left corner, and for marketplace sign-ins the polls section of meeting manage, whose
// "Create survey" opens the editor.
void placeMeetingPolls(room::MeetingRoomPage &page, polls::PollBloc &poll,
                       room::MeetingRoomBloc &meeting, bool marketplace,
                       core::ServiceLocator &locator);

// The same card on the handset page, within the room the phone's stage leaves it; the handset
// has no meeting-manage panel, so no polls section.
void placeHandsetPollCard(room::HandsetMeetingPage &page, polls::PollBloc &poll,
                          room::MeetingRoomBloc &meeting);

// The meeting's room id and session, which the poll holder asks for the meeting's polls with,
// and the poll running as the page opens.
void startMeetingPolls(polls::PollBloc &poll, const room::MeetingRoomBloc &meeting,
                       const QString &roomId, const QString &roomSid);
// Follows the meeting's running poll: the card comes up when the participant takes part in it.
// Also whenever the meeting reports a new poll.
void followRunningPoll(polls::PollBloc &poll, const room::MeetingRoomBloc &meeting,
                       const QString &roomId);

} // namespace kelvara::composition
