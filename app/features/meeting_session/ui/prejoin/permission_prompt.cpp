#include "features/meeting_session/ui/prejoin/permission_prompt.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/permission_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString messageOf(const QObject *context, PermissionAsked asked)
{
    if (asked == PermissionAsked::camera)
        return localized(context,
                         u"Чтобы пользоваться камерой во время конференций, разрешите приложению "
                         u"\"Kelvara\" доступ к камере. Перейдите в Настройки и разрешите "
                         u"использование Камеры."_s,
                         u"To use the camera during conferences, allow the \"Kelvara\" app access "
                         u"to the camera. Go to Settings and grant permission for Camera usage."_s);
    return localized(context,
                     u"Чтобы пользоваться микрофоном во время конференций, разрешите приложению "
                     u"\"Kelvara\" доступ к микрофону. Перейдите в Настройки и разрешите "
                     u"использование Микрофона."_s,
                     u"To use the microphone during conferences, allow the \"Kelvara\" app access "
                     u"to the microphone. Go to Settings and grant permission for Microphone "
                     u"usage."_s);
}

} // namespace

void showPermissionPrompt(QWidget *context, PermissionAsked asked,
                          std::function<void(std::function<void()> done)> openSettings)
{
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
