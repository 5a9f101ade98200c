#pragma once

#include <QString>

namespace kelvara::ui {

// Initials of a display name: first characters (whole code points) of the first two words.
QString avatarInitials(const QString &name);

} // namespace kelvara::ui
