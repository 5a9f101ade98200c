#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class ExitQuestion;
}

namespace kelvara::room {

// The breakout rooms' two confirmations over host. Each answers once: true only from its
// confirming button; "Keep", Esc or a tap outside answer false.
ui::ExitQuestion *openResetDistributionDialog(QWidget *host,
                                              std::function<void(bool reset)> answered);
ui::ExitQuestion *openCloseSessionRoomsDialog(QWidget *host,
                                              std::function<void(bool close)> answered);

} // namespace kelvara::room
