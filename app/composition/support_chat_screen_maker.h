#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::core {
class ServiceLocator;
}

namespace kelvara {

// Makes the support chat's screen over the registered support holder, for the meeting's
// "Online support" panel and the home shell; none while no support holder is registered.
[[nodiscard]] std::function<QWidget *()> supportChatScreenMaker(core::ServiceLocator &locator);

} // namespace kelvara
