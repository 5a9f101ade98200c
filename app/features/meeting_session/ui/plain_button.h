#pragma once

#include "features/meeting_session/domain/meeting_session_texts.h"

#include <QString>

class QPushButton;
class QWidget;

namespace kelvara::room {

// A plain push button named for tests, its text in the window's language. It is never a
// dialog's default button: Return in a field of the same dialog belongs to the field.
[[nodiscard]] QPushButton *plainButton(const QString &name, QString MeetingSessionTexts::*text,
                                       QWidget *parent);

} // namespace kelvara::room
