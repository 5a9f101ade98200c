/*
 * Declares the scheduling form's texts as a plain struct of strings with one constant per
 * language, whose values are in schedule_texts.cpp. The field names are repeated in
 * KELVARA_FIELDS, so a new text needs a member, its name in that list and an entry in both sets.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::meetings {

// The scheduling form's shown texts (read with textsOf<ScheduleTexts>(widget)).
struct ScheduleTexts {
    QString title;
    QString broadcastTitle;
    QString subtitle;
    QString meetingName;
    QString broadcastName;
    QString nameHint;
    QString nameRequired;
    QString broadcastNameRequired;
    QString addDescription;
    QString description;
    QString descriptionHint;
    QString timeAndDate;
    QString allDay;
    QString repeat;
    QString repeatOnWeekdays;
    QString repeatDuration;
    QString always;
    QString until;
    QString participants;
    QString emailHint;
    QString broadcastParticipantsTip;
    QString meetingType;
    QString typeOpen;
    QString typeStandard;
    QString typePrivate;
    QString typeAuthorizedOnly;
    // The text brings its own line breaks.
    QString privateTip;
    QString waitingRoom;
    QString scheduleMeeting;
    QString save;
    QString back;
    QString scheduled;

    // Only declared here: the struct is still incomplete at this point, so objects of its own type
    // have to be defined outside it.
    static const ScheduleTexts russian;
    static const ScheduleTexts english;
};
// Names the fields in declaration order. A member is not picked up by itself; it has to be added
// by hand.
KELVARA_FIELDS(ScheduleTexts, title, broadcastTitle, subtitle, meetingName, broadcastName, nameHint,
               nameRequired, broadcastNameRequired, addDescription, description, descriptionHint,
               timeAndDate, allDay, repeat, repeatOnWeekdays, repeatDuration, always, until,
               participants, emailHint, broadcastParticipantsTip, meetingType, typeOpen,
               typeStandard, typePrivate, typeAuthorizedOnly, privateTip, waitingRoom,
               scheduleMeeting, save, back, scheduled);

} // namespace kelvara::meetings
