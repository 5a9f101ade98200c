#pragma once

#include "models/meetings/meeting_details_values.h"

#include <functional>

namespace kelvara::ui {
class AppTextField;
}

namespace kelvara::meetings {

using ScheduleEventSink = std::function<void(const models::ScheduleMeetingEvent &)>;
using DetailsEventSink = std::function<void(const models::MeetingDetailsEvent &)>;

// Starts the form's holder, then hands it every change of the start and end time fields.
void wireSchedulingForm(ui::AppTextField *startTime, ui::AppTextField *endTime,
                        const ScheduleEventSink &send);

// Leaving the e-mail field adds the typed address as a participant and empties the field;
// a blank field adds nothing.
void wireParticipantEmailEntry(ui::AppTextField *email, const ScheduleEventSink &send);

// A field shown with its initial text whose error clears as soon as the text changes.
void wireErrorClearing(ui::AppTextField *field, const QString &initialText);

// The meeting details page asks for its first ten sessions and forwards its search text.
void wireMeetingDetails(const QString &roomId, ui::AppTextField *search,
                        const DetailsEventSink &send);

} // namespace kelvara::meetings
