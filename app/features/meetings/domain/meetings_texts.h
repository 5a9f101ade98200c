#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The meetings' shown texts (read with textsOf<MeetingsTexts>(widget), core/texts/texts_table.h).
struct MeetingsTexts {
    QString meetingName;
    QString allOnScreen;
    QString webinar;
    QString broadcast;
    QString permanentMeeting;
    QString privateMeeting;
    QString waitingRoom;
    QString authorizedUsersOnly;
    QString forAuthorizedUsers; // the compact create page's form of the same switch

    static const MeetingsTexts russian;
    static const MeetingsTexts english;
};
KELVARA_FIELDS(MeetingsTexts, meetingName, allOnScreen, webinar, broadcast, permanentMeeting,
               privateMeeting, waitingRoom, authorizedUsersOnly, forAuthorizedUsers);

} // namespace kelvara::meetings
