#pragma once

#include "models/meetings/meeting_details_values.h"
#include "models/meetings/room_list_values.h"

#include <QWidget>

#include <functional>
#include <map>

namespace kelvara::ui {
class RadioOptionRow;
}

namespace kelvara::meetings {

// Who may enter the planned meeting: "Meeting type" over one radio row per access type (a
// broadcast has no private one, and calls the open one "Standard"). Choosing a row sends
// changeScheduleMeetingType; render shows the form's current choice.
class ScheduleMeetingTypeSelector final : public QWidget {
    Q_OBJECT
public:
    ScheduleMeetingTypeSelector(
        models::MeetingRoomType kind,
        const std::function<void(const models::ScheduleMeetingEvent &)> &send,
        QWidget *parent = nullptr);

    void render(models::ScheduleMeetingType chosen);

private:
    std::map<models::ScheduleMeetingType, ui::RadioOptionRow *> m_rows;
};

} // namespace kelvara::meetings
