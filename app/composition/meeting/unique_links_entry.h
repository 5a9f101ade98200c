#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/panel/share_panel_request.h"

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::composition {

// The in-meeting generator of single-use links for the participants panel: a new links
// holder for each one made, the links built on the loaded main address.
std::function<QWidget *(const QString &roomId, QWidget *parent)>
uniqueLinksMaker(core::ServiceLocator &locator);

// The share panels of the participants panel's invitations tab, their links on the loaded main
// address.
room::MakeSharePanel sharePanelMaker(core::ServiceLocator &locator);

// "Link to room" over the running meeting. Its "Generating links" leads the owner to the links
// page under the handset form, else to the meeting's panel of single-use links.
std::function<void(QWidget *context)> linkToRoomOpener(core::ServiceLocator &locator,
                                                       core::Router &router,
                                                       room::MeetingRoomHolder &meeting);

// The owner's links page on "uniqueLinksPageName", over the meeting; its cross goes back.
void installUniqueLinksPage(core::ServiceLocator &locator, core::Router &router);

} // namespace kelvara::composition
