#pragma once

#include "core/texts/localized_texts.h"
#include "features/meetings/domain/meeting_details_texts.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "models/history/history_entities.h"
#include "models/records/room_record_models.h"

#include <QDateTime>
#include <QString>

namespace kelvara::meetings {

// The header's line on a room's latest session, in local time against `now`: running since,
// today, yesterday or with both dates; empty without the times it needs.
[[nodiscard]] QString lastCallText(const models::RoomSessionEntity &session, const QDateTime &now,
                                   const MeetingDetailsTexts &texts);

// A session card's two lines: "In progress" over "Started in: 01.05.2026", or "Was held:
// 01.05.2026, 10:05" over its duration. Both in local time.
struct SessionCardLines {
    QString headline;
    QString detail;
};
[[nodiscard]] SessionCardLines sessionCardLines(const models::RoomSessionEntity &session,
                                                const MeetingDetailsTexts &details,
                                                const MeetingListsTexts &lists,
                                                const LocalizedTexts &counts);

// "10:05–10:47" in local time; empty unless both times are known.
[[nodiscard]] QString recordingTimesText(const models::RoomRecordModel &record);

// Session cards on one page of the strip for the width it has.
[[nodiscard]] int sessionCardsPerPage(int width);

// "Moderator" only for one who may both change permissions and moderate the room.
[[nodiscard]] QString participantRoleText(const QList<models::ParticipantPermissions> &permissions,
                                          const MeetingDetailsTexts &texts);

} // namespace kelvara::meetings
