#pragma once

#include <functional>

class QWidget;

namespace kelvara::meetings {

// "Do you want to delete the meeting?" over context's window; `confirmed` runs only for
// "Delete" and only while context still exists. "Keep", Esc or a tap beside it do nothing.
void askToDeleteMeeting(QWidget *context, std::function<void()> confirmed);

} // namespace kelvara::meetings
