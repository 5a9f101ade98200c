/*
 * Declares a plain table of strings with one constant instance per language, so a view reads its
 * texts by field and the language only decides which instance is used.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::room {

// The texts of the handset's participants view (textsOf<HandsetParticipantsTexts>(widget)).
struct HandsetParticipantsTexts {
    QString active;
    QString banned;
    QString waitingRoom;
    QString waitingRoomEmpty;
    QString waitingRoomEmptyHint;
    QString bannedEmpty;
    QString bannedEmptyHint;
    QString blocked;
    QString unbanUserQuestion;
    QString yes;
    QString no;
    QString acceptAll;
    QString accept;

    static const HandsetParticipantsTexts russian;
    static const HandsetParticipantsTexts english;
};
// Repeats every field in declaration order; a field added to the struct is not part of this list
// until it is named here too.
KELVARA_FIELDS(HandsetParticipantsTexts, active, banned, waitingRoom, waitingRoomEmpty,
               waitingRoomEmptyHint, bannedEmpty, bannedEmptyHint, blocked, unbanUserQuestion, yes,
               no, acceptAll, accept);

} // namespace kelvara::room
