#include "features/participants/domain/session_room_texts.h"

#include "core/texts/localization_scope.h"
#include "core/texts/plural_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

QString sessionRoomTitle(const models::SessionRoomEntity &room, qsizetype position,
                         Language language)
{
    if (!room.name.isEmpty())
        return room.name;
    return localized(language, u"Комната"_s, u"Room"_s) + u' ' + QString::number(position);
}

QString participantCountText(qsizetype count, Language language)
{
    return pluralText(pluralTextsOf(language).participantsCount, language, count);
}

bool isSessionRoomOffered(const models::SessionRoomEntity &room, const QString &currentSubRoomId,
                          bool moderator, bool transitionsAllowed)
{
    return moderator || transitionsAllowed || room.id == currentSubRoomId;
}

} // namespace kelvara::room
