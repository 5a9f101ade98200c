/*
 * Builds the "More options" menu in two independent parts: the panel with its trigger, and the
 * entries the owner puts into it. Choosing an action entry reports its MeetingMenuAction, stored
 * as an int, while the notifications row carries its own switch and reports no choice. The panel's
 * trigger is drawn by a function that is told whether the menu is open and keeps the hover hint in
 * step.
 */
#include "features/meeting_screen/ui/bars/more_options_menu.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

std::vector<ui::MenuEntry> moreOptionsEntries(const QWidget *context,
                                              core::AppConfigHolder &settings,
                                              const std::function<void()> &toggleNotifications)
{
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(context);
    // The int value is what tells the entries apart on selection; labels are only shown, so they
    // can change with the language.
    const auto item = [](MeetingMenuAction action, const QString &label, const QString &icon) {
        return ui::MenuActionItem{
            .value = int(action), .label = label, .leadingAsset = u"assets/new_icons/"_s + icon};
    };
    std::vector<ui::MenuEntry> entries;
    entries.emplace_back(
        item(MeetingMenuAction::toSettings, texts.settings, u"size24/ic_gear.svg"_s));
    entries.emplace_back(item(MeetingMenuAction::leaveFeedback, texts.leaveFeedback,
                              u"size24/ic_bubble_text.svg"_s));
    entries.emplace_back(item(MeetingMenuAction::toOnlineSupport, texts.onlineSupport,
                              u"size24/ic_headphones_with_microphone.svg"_s));
    // Copied, since the row is built later, when the local reference to the texts is gone. The
    // settings are captured by reference and must outlive the entries.
    const QString title = texts.notifications;
    // No value: the row is no choice, so switching leaves the menu open.
    entries.emplace_back(ui::MenuHeaderEntry{.makeView = [title, &settings, toggleNotifications] {
        // A new row for each call, without a parent: whoever asks for the view takes it over.
        auto *row = new QWidget;
        row->setObjectName(u"notificationsMenuRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 8, 16, 8);
        line->setSpacing(16);
        // The stretch of 1 gives the title all spare width and so pushes the switch to the far
        // edge.
        line->addWidget(new ui::KitLabel(
                            title,
                            [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
                            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }),
                        1);
        line->addWidget(makeNotificationsSwitch(settings, toggleNotifications));
        return row;
    }});
    return entries;
}

ui::PopupMenuPanel *makeMoreOptionsMenu(std::function<void(const QVariant &)> onSelected,
                                        QWidget *parent)
{
    // The trigger function is handed over before the hint exists, as the hint needs the finished
    // panel. Both share this pointer, which stays null until the hint is attached.
    auto hint = std::make_shared<QPointer<ui::HintTooltip>>();
    auto *menu = new ui::PopupMenuPanel(
        [hint](bool open) -> QWidget * {
            auto *trigger = makeControlBarButton(u"moreOptionsTrigger"_s, nullptr);
            // The panel takes the presses; the trigger only draws.
            trigger->setAttribute(Qt::WA_TransparentForMouseEvents);
            showControlBarButton(trigger,
                                 {.iconAsset = u"assets/new_icons/size20/ic_ellipsis.svg"_s,
                                  .onTap = [] {},
                                  .labelEnabled = false});
            // The trigger looks pressed for as long as the menu is open.
            trigger->setExtraStates({.pressed = open});
            // Null if the trigger is drawn before the hint is attached. An open menu forces the
            // hint off; a closed one lifts the force again.
            if (*hint)
                (*hint)->setForced(open ? std::optional(false) : std::nullopt);
            return trigger;
        },
        {}, std::move(onSelected), {.menuWidth = 308, .dividers = false, .preferAbove = true},
        parent);
    menu->setObjectName(u"moreOptions"_s);
    *hint = ui::HintTooltip::attach(menu, {});
    // The hint is attached with no text; its message is filled in here, in the menu's language.
    onLanguageChange(
        menu, [menu, hint] { (*hint)->setMessage(textsOf<MeetingScreenTexts>(menu).moreOptions); });
    return menu;
}

} // namespace kelvara::room
