#pragma once

#include <QString>

class QWidget;

namespace kelvara::room {

// A warning of the breakout-room page: the exclamation mark, a title and a text, in both
// languages.
[[nodiscard]] QWidget *sessionRoomsWarning(QString russianTitle, QString englishTitle,
                                           QString russianText, QString englishText);

} // namespace kelvara::room
