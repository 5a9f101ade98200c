#pragma once

#include "core/locator/service_locator.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"

#include <memory>

namespace kelvara::chat {
class ChatBloc;
}
namespace kelvara::room {
class MeetingRoomBloc;
}

namespace kelvara::composition {

// The handset meeting's chat over the kit's holder: the chat page the bars push, the chat
// buttons' unread badge, and the overlay of recent messages with "Write to chat".
void placeKitChat(room::MeetingRoomPage::Services &page, room::HandsetMeetingPage::Extras &extras,
                  const std::shared_ptr<chat::ChatBloc> &chat, room::MeetingRoomBloc &meeting,
                  core::ServiceLocator &locator);

} // namespace kelvara::composition
