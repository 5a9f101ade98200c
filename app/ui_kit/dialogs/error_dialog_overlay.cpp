/*
 * Joins an error dialog to a veil that its own buttons can take away.
 */
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/error_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

QWidget *showErrorDialog(QWidget *context, const QString &message, ErrorDialogOptions options)
{
    if (!context)
        return nullptr;
    // The dialog needs its close function before the veil exists, so both share a pointer filled
    // in later. It turns null once the veil is deleted, making a late close harmless.
    auto guard = std::make_shared<QPointer<DialogVeil>>();
    const auto close = [guard] {
        if (*guard)
            (*guard)->dismiss();
    };
    auto *dialog =
        new ErrorDialog(message, std::move(options.title), std::move(options.onRetry), close);
    dialog->setObjectName(u"errorDialog"_s);
    // A tap beside the dialog closes it and calls nothing.
    *guard = DialogVeil::show(context, dialog, close, {.dismissOnOutsideTap = true});
    (*guard)->setObjectName(u"errorDialogVeil"_s);
    return *guard;
}

} // namespace kelvara::ui
