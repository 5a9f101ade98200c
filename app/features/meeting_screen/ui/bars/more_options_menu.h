#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"

#include <functional>

class QWidget;

namespace kelvara::ui {
class PopupMenuPanel;
}

namespace kelvara::room {

enum class MeetingMenuAction { toSettings, leaveFeedback, toOnlineSupport, toggleAlerts };

// "More options": Settings, Leave feedback, Online support, and the notifications switch,
// which flips the setting without closing the menu or choosing anything.
[[nodiscard]] ui::PopupMenuPanel *
makeMoreOptionsMenu(std::function<void(MeetingMenuAction)> onSelected,
                    core::AppConfigHolder &settings, std::function<void()> toggleNotifications,
                    QWidget *parent);

} // namespace kelvara::room
