/*
 * Puts a settings dialog with a camera or microphone explanation on a veil over the window. The
 * dialog and the veil share one close function, which reaches the veil through a pointer filled in
 * last.
 */
#include "features/meeting_session/ui/prejoin/permission_prompt.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/permission_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString messageOf(const QObject *context, PermissionAsked asked)
{
    const auto &texts = textsOf<MeetingSessionTexts>(context);
    return asked == PermissionAsked::camera ? texts.cameraPermissionExplanation
                                            : texts.microphonePermissionExplanation;
}

} // namespace

void showPermissionPrompt(QWidget *context, PermissionAsked asked,
                          std::function<void(std::function<void()> done)> openSettings)
{
    // The dialog needs close before the veil exists, and the veil needs the dialog, so close holds
    // a shared slot that is empty until DialogVeil::show() returns. The QPointer in it turns null
    // once the veil is destroyed, which makes a later close do nothing.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    auto *dialog = new ui::PermissionSettingsDialog(messageOf(context, asked),
                                                    asked == PermissionAsked::camera
                                                        ? u"assets/new_icons/size24/ic_video.svg"_s
                                                        : u"assets/new_icons/size24/ic_mic.svg"_s,
                                                    std::move(openSettings), close);
    *veil = ui::DialogVeil::show(context->window(), dialog, close, {.dismissOnOutsideTap = true});
    (*veil)->setObjectName(asked == PermissionAsked::camera ? u"cameraPermissionPrompt"_s
                                                            : u"microphonePermissionPrompt"_s);
}

} // namespace kelvara::room
