#include "features/meeting_session/domain/moderation/participant_role_label.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

QString participantRoleLabel(const models::ParticipantMeta &meta, models::RoomType roomType,
                             Language language)
{
    if (isModerator(meta))
        return localized(language, u"Модератор"_s, u"Moderator"_s);
    if (roomType == models::RoomType::allOnScreen)
        return localized(language, u"Участник"_s, u"Participant"_s);
    if (isSpeaker(meta))
        return localized(language, u"Докладчик"_s, u"Speaker"_s);
    return localized(language, u"Слушатель"_s, u"Listener"_s);
}

} // namespace kelvara::room
