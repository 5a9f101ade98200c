/*
 * Words an alert for a notifications card in the requested language. Both functions look up the
 * language's table through textsIn and keep no state: one picks a text by the kind of alert, the
 * other picks a unit that fits the elapsed time and puts the number in.
 */
#include "features/meeting_session/domain/alert_texts.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"

namespace kelvara::room {

QString alertEventText(models::AlertType type, Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    switch (type) {
    case models::AlertType::join:
        return texts.alertJoined;
    case models::AlertType::joinWaitingRoom:
        return texts.alertJoinedWaitingRoom;
    case models::AlertType::leave:
        return texts.alertLeft;
    case models::AlertType::raiseHand:
        return texts.alertRaisedHand;
    }
    // Reached only by a value outside the four named kinds; the caller then gets a null QString.
    return {};
}

QString alertRelativeTimeText(qint64 timestampMs, const QDateTime &now, Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    const qint64 elapsedMs = now.toMSecsSinceEpoch() - timestampMs;
    // Integer division drops the remainder: 119,999 ms is 1 minute, and 3,599,999 ms is 59 minutes
    // and 0 hours. A stamp five minutes ahead gives -5 minutes, which the first test below
    // catches.
    const qint64 minutes = elapsedMs / 60'000;
    const qint64 hours = elapsedMs / 3'600'000;
    if (minutes < 1)
        return texts.alertJustNow;
    if (hours < 1)
        return texts.alertMinutesAgo.arg(minutes);
    // Covers 60 to 119 minutes. This text has its number written in and no placeholder, so arg is
    // not called on it.
    if (hours == 1)
        return texts.alertHourAgo;
    // From 2 hours on, the Russian noun changes with the number: 3 gives "3 часа назад" and 5
    // gives "5 часов назад". The English table has the same text in both members.
    return (hours <= 4 ? texts.alertHoursAgoFew : texts.alertHoursAgoMany).arg(hours);
}

} // namespace kelvara::room
