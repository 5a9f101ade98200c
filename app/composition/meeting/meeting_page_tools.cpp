/*
 * Puts a button that opens the background picker on a meeting page, in both its forms. The two
 * public overloads differ in the bar they place the button in and in its size; a shared helper
 * builds it and then ties its visibility to the meeting's state. Each tap makes a new picker over
 * the root's background holder and a preview holder looked up at that moment. The tap handler
 * keeps the locator by reference, so the locator has to outlive the button.
 */
#include "composition/meeting/meeting_page_tools.h"

#include "composition/composition_texts.h"
#include "composition/root_holders.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/prejoin/background_use_cases.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/meeting_session/ui/prejoin/background_picker.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

QWidget *backgroundsButton(const std::shared_ptr<RootVirtualBackground> &root,
                           core::ServiceLocator &locator, ui::PriorityButtonSize size)
{
    auto *open =
        ui::PriorityButton::iconOnly(u"assets/new_icons/size24/ic_person_crop_square.svg"_s, size,
                                     ui::PriorityButtonStyle::primaryInvert);
    open->setObjectName(u"backgrounds"_s);
    // The hint starts with an empty message; the next call supplies the text through setMessage.
    auto *hint = ui::HintTooltip::attach(open, {});
    localizeText(hint, &ui::HintTooltip::setMessage, &CompositionTexts::backgroundSelection);
    // Over the window on the one modal veil; closing it closes the picker and its camera.
    open->setOnTap([open, root, &locator] {
        // The root is asked again at each tap, and this local pointer holds the background holder
        // while the picker is built from it.
        std::shared_ptr<room::VirtualBackgroundBloc> holder = root->holder();
        auto *picker = new room::BackgroundPicker(
            *holder, locator.locate<room::VirtualBgPreviewBloc>(), holder->canApplyEffects());
        ui::showSmallModal(open->window(), picker,
                           textsOf<room::MeetingSessionTexts>(open).backgroundPickerTitle)
            ->setObjectName(u"backgroundPickerModal"_s);
    });
    return open;
}

// Placed once, which leaves its visibility to us: a guest's choice would not be kept.
void placeBackgroundsButton(const std::function<void(QWidget *)> &place,
                            room::MeetingRoomHolder &meeting, core::ServiceLocator &locator,
                            ui::PriorityButtonSize size)
{
    // With no virtual background at the root, no button is made and nothing is watched, so the
    // page keeps its bar as it was.
    auto root = locator.locate<RootHolders>()->virtualBackground;
    if (!root)
        return;
    QWidget *open = backgroundsButton(root, locator, size);
    // The button joins its bar first, then the watch sets its visibility: for a guest the selector
    // gives true and setVisible gets false.
    place(open);
    meeting.watch(
        open,
        [](const models::RoomNewState &state) { return room::isLocalParticipantGuest(state); },
        [open](bool guest) { open->setVisible(!guest); });
}

} // namespace

void addMeetingPageTools(room::MeetingRoomPage &page, room::MeetingRoomHolder &meeting,
                         core::ServiceLocator &locator)
{
    placeBackgroundsButton([&page](QWidget *open) { page.addBottomBarControl(open); }, meeting,
                           locator, ui::PriorityButtonSize::large);
}

void addMeetingPageTools(room::HandsetMeetingPage &page, room::MeetingRoomHolder &meeting,
                         core::ServiceLocator &locator)
{
    placeBackgroundsButton([&page](QWidget *open) { page.addAppBarControl(open); }, meeting,
                           locator, ui::PriorityButtonSize::medium);
}

} // namespace kelvara::composition
