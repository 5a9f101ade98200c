/*
 * Builds the control bar's icon buttons and brings them up to date from a look. A button is made
 * once with an empty hover hint, and each later show call writes the whole look onto it, so it
 * expects a button made here, with the hint among its direct children.
 */
#include "features/meeting_screen/ui/bars/control_bar_button.h"

#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"

namespace kelvara::room {

ui::PriorityButton *makeControlBarButton(const QString &name, QWidget *parent)
{
    auto *button = ui::PriorityButton::iconOnly({}, ui::PriorityButtonSize::large,
                                                ui::PriorityButtonStyle::primaryInvert, parent);
    button->setObjectName(name);
    ui::HintTooltip::attach(button, {});
    return button;
}

void showControlBarButton(ui::PriorityButton *button, const ControlBarButtonLook &look)
{
    button->setIconAsset(look.iconAsset);
    button->setOnTap(look.onTap);
    button->setActive(look.active);
    button->setBusyState(look.busy);
    button->setAccessibleName(look.label);
    auto *hint = button->findChild<ui::HintTooltip *>(QString(), Qt::FindDirectChildrenOnly);
    hint->setMessage(look.label);
    // Forcing restarts the hint, so only a change is passed on.
    const std::optional<bool> forced = look.labelEnabled ? std::nullopt : std::optional(false);
    // An unset property reads as false, so a first look with its label enabled forces nothing; a
    // first look without it stores true and forces the hint off once.
    if (button->property("labelForcedOff").toBool() != forced.has_value()) {
        button->setProperty("labelForcedOff", forced.has_value());
        hint->setForced(forced);
    }
}

} // namespace kelvara::room
