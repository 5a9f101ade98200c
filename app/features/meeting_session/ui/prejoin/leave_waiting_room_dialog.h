#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class ExitQuestion;
}

namespace kelvara::room {

// Asked before leaving the waiting room, over window: "Leave" answers true; "No, I changed my
// mind", Esc, the cross or a tap outside answer false.
ui::ExitQuestion *openLeaveWaitingRoomDialog(QWidget *window,
                                             std::function<void(bool leave)> answered);

} // namespace kelvara::room
