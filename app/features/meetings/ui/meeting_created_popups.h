#pragma once

#include "models/meetings/meeting_details_values.h"

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::ui {
class DialogVeil;
}

namespace kelvara::meetings {

// The links of one meeting and how to copy one: the composition puts it on the clipboard and
// shows the notice given.
struct MeetingLinks {
    QString participant;
    QString viewer;
    std::function<void(const QString &link, const QString &notice)> copy;
};

// "Meeting has been scheduled": the name, when it runs and a button that copies its link.
ui::DialogVeil *showMeetingScheduledPopup(QWidget *window,
                                          const models::ScheduledMeetingResult &meeting,
                                          const MeetingLinks &links);

// "Broadcast created": the name, when it runs, both links with their copy glyphs and the hint
// that viewers get theirs by hand. "Show in scheduled" closes the popup, then runs
// showInScheduled.
ui::DialogVeil *showBroadcastCreatedPopup(QWidget *window,
                                          const models::ScheduledMeetingResult &meeting,
                                          const MeetingLinks &links,
                                          std::function<void()> showInScheduled);

} // namespace kelvara::meetings
