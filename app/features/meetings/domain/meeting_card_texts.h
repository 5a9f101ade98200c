#pragma once

#include "core/texts/localized_texts.h"
#include "features/meetings/domain/meeting_lists_texts.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvara::meetings {

// The cards' date lines, in local time against `now`: "You were today at 09:05", "... yesterday
// at ...", else "You were on 03.03.24 at 09:05"; no visit gives an empty line.
[[nodiscard]] QString visitedText(const std::optional<QDateTime> &lastVisited, const QDateTime &now,
                                  const MeetingListsTexts &texts);
// The compact card's: "Today 09:05", "Yesterday 23:50", else "03.03.24 at 09:05", in local time.
[[nodiscard]] QString compactVisitedText(const std::optional<QDateTime> &lastVisited,
                                         const QDateTime &now, const MeetingListsTexts &texts);
// "Will be held today at 10:00", "... tomorrow at ...", else "Will be held on 01.02.2025, 10:00".
[[nodiscard]] QString plannedText(const std::optional<QDateTime> &nextDate, const QDateTime &now,
                                  const MeetingListsTexts &texts);
// "less than a minute" under a minute, else "2 hours 1 minute", "1 hour", "30 minutes".
[[nodiscard]] QString meetingDurationText(qint64 milliseconds, const MeetingListsTexts &texts,
                                          const LocalizedTexts &counts);

} // namespace kelvara::meetings
