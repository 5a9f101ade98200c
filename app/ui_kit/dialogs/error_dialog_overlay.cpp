#include "ui_kit/dialogs/error_dialog_overlay.h"

#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/error_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

QWidget *showErrorDialogOver(QWidget *host, const QString &message, std::function<void()> onRetry)
{
    auto guard = std::make_shared<QPointer<DialogVeil>>();
    const auto close = [guard] {
        if (*guard)
            (*guard)->dismiss();
    };
    auto *dialog = new ErrorDialog(message, std::nullopt, std::move(onRetry), close);
    dialog->setObjectName(u"errorDialog"_s);
    *guard = DialogVeil::show(host, dialog, close);
    (*guard)->setObjectName(u"errorDialogVeil"_s);
    return *guard;
}

} // namespace kelvara::ui
