/*
 * Turns a failure into a message in the context's language and hands it to the error overlay.
 */
#include "features/meetings/ui/room_create_error_dialog.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include <QWidget>

namespace kelvara::meetings {

void showRoomCreateErrorDialog(QWidget *context, const Failure &failure,
                               std::function<void()> retry)
{
    const QString message = failureMessage(failure, languageOf(context));
    // retry is taken by value, so clearing it here leaves the caller's function alone.
    if (failure.is<RoomPrivacyDeniedFailure>())
        retry = {};
    ui::showErrorDialog(context->window(), message, {.onRetry = std::move(retry)});
}

} // namespace kelvara::meetings
