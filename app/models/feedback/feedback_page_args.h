#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::models {

// Where the feedback page was opened from.
enum class FeedbackContext { afterMeeting, duringMeeting, menu };
KELVARA_ENUM_AS(FeedbackContext, "FeedbackSource", afterMeeting, duringMeeting, menu);

// The feedback route's arguments: the meeting's room id ("" when unknown).
struct FeedbackPageArgs {
    QString roomId;
    FeedbackContext context = FeedbackContext::afterMeeting;
};
KELVARA_FIELDS(FeedbackPageArgs, roomId, context);

} // namespace kelvara::models
