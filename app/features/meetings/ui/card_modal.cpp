/*
 * Frames the content in a card of limited width unless the handset flag is set, shows it as a
 * modal and returns a closure that dismisses it.
 */
#include "features/meetings/ui/card_modal.h"

#include "core/config/platform_flags.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kelvara::meetings {

std::function<void()> showCardModal(QWidget *context, QWidget *content, int maxWidth)
{
    QWidget *shown = content;
    if (!core::platformFlags().handsetPlatformFlag) {
        shown = new QWidget;
        auto *frame =
            new ui::DesktopDialogFrame(content, ui::appUiColorsOf(context).cardBackground, 8);
        auto *layout = new QVBoxLayout(shown);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        shown->setMaximumWidth(maxWidth);
    }
    // A guarded pointer, because the modal may be gone before the closure is called; the call then
    // does nothing.
    const QPointer<ui::DialogVeil> veil = ui::showAdaptiveModal(context, shown, [] {});
    return [veil] {
        if (veil)
            veil->dismiss();
    };
}

} // namespace kelvara::meetings
