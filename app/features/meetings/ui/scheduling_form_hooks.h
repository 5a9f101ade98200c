#pragma once

#include "models/meetings/meeting_details_values.h"

#include <functional>

namespace kelvara::ui {
class AppTextField;
}

namespace kelvara::meetings {

using DetailsEventSink = std::function<void(const models::MeetingDetailsEvent &)>;

// A field shown with its initial text whose error clears as soon as the text changes.
void wireErrorClearing(ui::AppTextField *field, const QString &initialText);

// The meeting details page asks for its first ten sessions and forwards its search text.
void wireMeetingDetails(const QString &roomId, ui::AppTextField *search,
                        const DetailsEventSink &send);

} // namespace kelvara::meetings
