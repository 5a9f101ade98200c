#include "features/meeting_session/domain/alert_texts.h"

#include "core/texts/localization_scope.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

QString alertEventText(models::AlertType type, Language language)
{
    switch (type) {
    case models::AlertType::join:
        return localized(language, u"Пользователь присоединился к встрече"_s,
                         u"User joined the meeting"_s);
    case models::AlertType::joinWaitingRoom:
        return localized(language, u"Пользователь вошёл в комнату ожидания"_s,
                         u"User joined the waiting room"_s);
    case models::AlertType::leave:
        return localized(language, u"Пользователь покинул встречу"_s, u"User left the meeting"_s);
    case models::AlertType::raiseHand:
        return localized(language, u"Пользователь поднял руку"_s, u"User raised his hand"_s);
    }
    return {};
}

QString alertRelativeTimeText(qint64 timestampMs, const QDateTime &now, Language language)
{
    const qint64 elapsedMs = now.toMSecsSinceEpoch() - timestampMs;
    const qint64 minutes = elapsedMs / 60'000;
    const qint64 hours = elapsedMs / 3'600'000;
    if (minutes < 1)
        return localized(language, u"Только что"_s, u"Just now"_s);
    if (hours < 1)
        return localized(language, u"%1 мин. назад"_s, u"%1 minutes ago"_s).arg(minutes);
    if (hours == 1)
        return localized(language, u"1 час назад"_s, u"1 hour ago"_s);
    return localized(language, hours <= 4 ? u"%1 часа назад"_s : u"%1 часов назад"_s,
                     u"%1 hours ago"_s)
        .arg(hours);
}

} // namespace kelvara::room
