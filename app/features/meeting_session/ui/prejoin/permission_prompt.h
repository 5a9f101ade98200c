#pragma once

#include <functional>

class QWidget;

namespace kelvara::room {

enum class PermissionAsked { camera, microphone };

// Explains over the window why the camera or the microphone is unavailable and offers the
// system settings; Not now or a tap beside the card closes it.
void showPermissionPrompt(QWidget *context, PermissionAsked asked,
                          std::function<void(std::function<void()> done)> openSettings);

} // namespace kelvara::room
