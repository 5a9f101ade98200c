#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"

#include "ui_kit/controls/lists/popup_menu.h"

#include <functional>
#include <vector>

class QWidget;

namespace kelvara::room {

enum class MeetingMenuAction { toSettings, leaveFeedback, toOnlineSupport, toggleAlerts };

// The "More options" trigger; its owner gives it its entries and reads the chosen value.
[[nodiscard]] ui::PopupMenuPanel *
makeMoreOptionsMenu(std::function<void(const QVariant &)> onSelected, QWidget *parent);
// Its own four entries: Settings, Leave feedback, Online support, and the notifications switch,
// which flips the setting without closing the menu or choosing anything.
[[nodiscard]] std::vector<ui::MenuEntry>
moreOptionsEntries(const QWidget *context, core::AppConfigHolder &settings,
                   const std::function<void()> &toggleNotifications);

} // namespace kelvara::room
