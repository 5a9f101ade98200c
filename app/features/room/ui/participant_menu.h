#pragma once

#include "features/room/domain/participant_actions.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace kelvara::room {

// A moderator's menu of one participant row ("participantMenu"), one action each named
// "participantAction:<action>", opened at a global position; none for no actions. A menu of
// `parent` still open is closed first.
QMenu *openParticipantMenu(QWidget *parent, const QList<ParticipantAction> &actions,
                           QPoint globalAt, const std::function<void(ParticipantAction)> &chosen);

// The menu of a banned user's row ("bannedMenu") with its one action "unban".
QMenu *openBannedUserMenu(QWidget *parent, QPoint globalAt, std::function<void()> unban);

} // namespace kelvara::room
