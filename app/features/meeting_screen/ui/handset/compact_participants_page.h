#pragma once

#include "features/meeting_screen/ui/meeting_room_page.h"

#include <QWidget>

#include <functional>

namespace kelvara::room {

// The handset's participants page: the meeting's title bar with Back over the compact
// participants view, acting through the page's holders.
[[nodiscard]] std::function<QWidget *(std::function<void()> back)>
compactParticipantsPageMaker(const MeetingRoomPage::Services &services);

} // namespace kelvara::room
