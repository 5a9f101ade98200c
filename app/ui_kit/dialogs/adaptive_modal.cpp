/*
 * Picks a bottom sheet or a centred veil for one modal request. Both branches cover context's
 * whole window, so context must not be null, and shade and outside tap come from the same options.
 */
#include "ui_kit/dialogs/adaptive_modal.h"

#include "core/config/platform_flags.h"
#include "ui_kit/dialogs/bottom_sheet.h"
#include "ui_kit/dialogs/dialog_veil.h"

namespace kelvara::ui {

DialogVeil *showAdaptiveModal(QWidget *context, QWidget *content, std::function<void()> dismissed,
                              AdaptiveModalOptions options)
{
    if (core::platformFlags().handsetPlatformFlag)
        return showBottomSheet(context, content, std::move(dismissed), options);
    return DialogVeil::show(
        context->window(), content, std::move(dismissed),
        {.shade = options.transparentBarrier ? DialogVeil::Shade::clear : DialogVeil::Shade::dim,
         .dismissOnOutsideTap = options.dismissible});
}

} // namespace kelvara::ui
