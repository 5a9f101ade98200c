/*
 * Builds a label whose text colour is looked up from the theme of the widget handed to the colour
 * callback.
 */
#include "features/meetings/ui/themed_label.h"

#include "ui_kit/theme/theme_extensions.h"

namespace kelvara::meetings {

ui::KitLabel *themedLabel(ui::KitLabel::StyleOf style, bool secondary)
{
    return new ui::KitLabel({}, std::move(style), [secondary](const QWidget *w) {
        return secondary ? ui::appUiColorsOf(w).textSecondary : ui::appUiColorsOf(w).textPrimary;
    });
}

} // namespace kelvara::meetings
