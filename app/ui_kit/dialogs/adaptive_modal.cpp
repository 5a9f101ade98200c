#include "ui_kit/dialogs/adaptive_modal.h"

#include "ui_kit/dialogs/dialog_veil.h"

namespace kelvara::ui {

DialogVeil *showAdaptiveModal(QWidget *context, QWidget *content, std::function<void()> dismissed,
                              AdaptiveModalOptions options)
{
    return DialogVeil::show(
        context->window(), content, std::move(dismissed),
        {.shade = options.transparentBarrier ? DialogVeil::Shade::clear : DialogVeil::Shade::dim,
         .dismissOnOutsideTap = options.dismissible});
}

} // namespace kelvara::ui
