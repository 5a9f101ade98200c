/*
 * Fills in the chat parts of a handset meeting page: the chat screen, the button badge, the recent
 * messages overlay and the entry for writing. All of them are factories that share ownership of
 * one chat holder and create a new widget per call, so every view shows the same conversation. The
 * meeting is captured by raw pointer and must outlive the screens made here.
 */
#include "composition/meeting/meeting_page_kit_chat.h"

#include "composition/locate_if_there.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/ui/kit_chat_overlays.h"
#include "features/chat/ui/kit_room_chat_screen.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_picker.h"

#include <QPointer>

namespace kelvara::composition {

void placeKitChat(room::MeetingRoomPage::Services &page, room::HandsetMeetingPage::Extras &extras,
                  const std::shared_ptr<chat::ChatBloc> &chat, room::MeetingRoomBloc &meeting,
                  core::ServiceLocator &locator)
{
    // The locator keeps the platform services for the whole run, past every screen.
    page.makeChatPanel = [chat, meeting = &meeting,
                          clipboard = locateIfThere<platform::Clipboard>(locator),
                          picker = locateIfThere<platform::FilePicker>(locator)](
                             std::function<void()> back) -> QWidget * {
        return new chat::KitRoomChatScreen(
            {.bloc = chat,
             .rights =
                 [meeting] {
                     // Read from the meeting on each request, so a change of owner or moderator
                     // shows without reopening the screen.
                     const models::RoomNewState &state = meeting->state();
                     const bool owner = room::isLocalParticipantRoomOwner(state);
                     return chat::KitChatRights{
                         .isRoomOwner = owner,
                         .isModerator = room::isModerator(room::localParticipantMetaOf(state)),
                         .ownsRoomNow = owner,
                         .roomOwnerId = room::currentRoomOwnerId(state),
                         .localUserId = {}};
                 },
             .clipboard = clipboard.get(),
             .filePicker = picker.get(),
             .back = std::move(back)});
    };
    extras.badgeChatButton = [chat](QWidget *button) -> QWidget * {
        return new chat::ChatButtonBadge(chat, button);
    };
    extras.makeRecentChat = [chat]() -> QWidget * {
        // A tap on a preview answers it from the sheet, over the overlay's window.
        auto shown = std::make_shared<QPointer<QWidget>>();
        // The tap handler is passed to the constructor before the overlay's address is known, so
        // it shares a slot that is filled just after. The slot is a guarded pointer: once the
        // overlay is destroyed it reads null and a late tap opens no sheet.
        auto *overlay =
            new chat::RecentChatOverlay(chat, [shown, chat](const models::ChatMessage &message) {
                if (*shown)
                    chat::openChatTextSheet(*shown, chat, message);
            });
        *shown = overlay;
        return overlay;
    };
    extras.makeWriteToChat = [chat]() -> QWidget * {
        return chat::makeWriteToChatEntry(chat, nullptr);
    };
}

} // namespace kelvara::composition
