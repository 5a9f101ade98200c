/*
 * Stateless helpers that turn a room or a head count into display text and decide whether a room
 * is offered; all they need comes in as arguments.
 */
#include "features/participants/domain/session_room_texts.h"

#include "core/texts/plural_texts.h"
#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

QString sessionRoomTitle(const models::SessionRoomEntity &room, qsizetype position,
                         Language language)
{
    if (!room.name.isEmpty())
        return room.name;
    // The position is used as passed, with nothing added: an unnamed room with position 3 becomes
    // the localized room word, a space and "3".
    return textsIn<ParticipantsTexts>(language).room + u' ' + QString::number(position);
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
