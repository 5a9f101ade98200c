#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

#include <QWidget>

#include <functional>

namespace kelvara::room {

// What the participants panel's rows are given of moderation: the row menu and the card.
struct ParticipantModerationUi {
    MeetingRoomHolder *meeting = nullptr;
    ModeratorHolder *moderation = nullptr;

    // A ParticipantRowMenu for the row; none without moderation.
    [[nodiscard]] std::function<QWidget *(const models::ParticipantWithMeta &, QWidget *parent)>
    rowMenuFactory() const;
    // Opens the card over host's window, in the room metadata in force; only while we moderate
    // and only for someone else.
    [[nodiscard]] std::function<void(const models::ParticipantWithMeta &)>
    cardOpener(QWidget *host) const;
};

} // namespace kelvara::room
