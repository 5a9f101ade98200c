#pragma once

#include "base/language.h"
#include "features/meeting_session/domain/values/alerts_values.h"

#include <QDateTime>
#include <QString>

namespace kelvara::room {

// What happened, as a notifications card says it under the person's name.
[[nodiscard]] QString alertEventText(models::AlertType type, Language language);

// How long ago an alert stamped at timestampMs came, seen at now: whole minutes under an
// hour, whole hours after that; a stamp ahead of now reads "Just now".
[[nodiscard]] QString alertRelativeTimeText(qint64 timestampMs, const QDateTime &now,
                                            Language language);

} // namespace kelvara::room
