/*
 * Builds a room invitation block, with the room code, an optional button for generating links and
 * a share line, and a dialog that frames the block with a title and a Done button. The block keeps
 * the caller's actions and checks each one when tapped, so a missing action makes the tap do
 * nothing. The dialog's buttons close it through a shared closer that is filled in last.
 */
#include "features/meetings/ui/link_to_room_dialog.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/meetings/ui/card_modal.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {
constexpr int kDialogWidth = 444;
} // namespace

RoomInvitationBlock::RoomInvitationBlock(const RoomInvitation &room, RoomInvitationActions actions,
                                         QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(u"roomInvitationBlock"_s);
    auto *code = new ui::PriorityButton(room.roomId, ui::PriorityButtonSize::medium,
                                        ui::PriorityButtonStyle::secondary);
    code->setObjectName(u"roomInvitationCode"_s);
    code->setButtonWidth(-1);
    code->setIconAsset(u"assets/new_icons/size20/ic_copy.svg"_s);
    // The button shows the room id, but the tap runs copyLink, which gets the whole block and not
    // the button.
    code->setOnTap([this] {
        if (m_actions.copyLink)
            m_actions.copyLink(this);
    });
    // The widgets are made without a parent; this one becomes their parent as they are added to
    // its layouts.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(code);
    // Decided once: room isn't kept, so a later change of the flag neither adds nor removes the
    // button.
    if (room.privateRoomOwner) {
        auto *generate = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                                ui::PriorityButtonStyle::secondary);
        generate->setObjectName(u"roomInvitationGenerate"_s);
        generate->setButtonWidth(-1);
        localizeText(generate, &ui::PriorityButton::setLabel, &UniqueLinksTexts::generatingLinks);
        generate->setOnTap([this] {
            if (m_actions.generateLinks)
                m_actions.generateLinks();
        });
        column->addWidget(generate);
    }
    auto *text = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    localizeText(text, &ui::KitLabel::setText, &UniqueLinksTexts::shareMeetingLink);
    auto *share = new ui::SvgIconButton(ui::KelvaraIcons::share_repost_1.asset(), 24);
    share->setObjectName(u"roomInvitationShare"_s);
    share->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    share->setOnTap([this] {
        if (m_actions.share)
            m_actions.share();
    });
    auto *sharing = new QHBoxLayout;
    sharing->setSpacing(12);
    sharing->addWidget(text, 1);
    sharing->addWidget(share);
    column->addLayout(sharing);
}

// Wraps generateLinks only if it was given, so a missing one stays empty and the block's own check
// still holds. The wrapping must come before actions is moved into RoomInvitationBlock.
void showLinkToRoomDialog(QWidget *context, const RoomInvitation &room,
                          RoomInvitationActions actions)
{
    // Stands empty until showCardModal returns the closer on the last line. The buttons are built
    // before that, so they share this pointer and look inside it only when tapped.
    auto dismiss = std::make_shared<std::function<void()>>();
    // Going to the links takes the dialog away first.
    if (actions.generateLinks)
        actions.generateLinks = [dismiss, go = std::move(actions.generateLinks)] {
            if (*dismiss)
                (*dismiss)();
            go();
        };
    auto *content = new QWidget;
    content->setObjectName(u"linkToRoomDialog"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    localizeText(title, &ui::KitLabel::setText, &UniqueLinksTexts::linkToRoom);
    auto *done = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                        ui::PriorityButtonStyle::secondary);
    done->setObjectName(u"linkToRoomDone"_s);
    done->setButtonWidth(-1);
    localizeText(done, &ui::PriorityButton::setLabel, &UniqueLinksTexts::done);
    done->setOnTap([dismiss] {
        if (*dismiss)
            (*dismiss)();
    });
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(new RoomInvitationBlock(room, std::move(actions)));
    column->addWidget(done);
    *dismiss = showCardModal(context, content, kDialogWidth);
}

} // namespace kelvara::meetings
