#pragma once

#include "features/participants/domain/participants_texts.h"

class QWidget;

namespace kelvara::room {

// A warning of the breakout-room page: the exclamation mark, a title and a text, following
// the window's language.
[[nodiscard]] QWidget *sessionRoomsWarning(QString ParticipantsTexts::*title,
                                           QString ParticipantsTexts::*text);

} // namespace kelvara::room
