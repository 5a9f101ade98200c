#pragma once

#include "base/language.h"

#include <QString>

#include <optional>

namespace kelvara::auth {

// The guest's name while typed: nothing when it may be sent.
std::optional<QString> guestNameError(const QString &text, Language language);
// A signed-in user's shown name: 2 to 50 letters, digits, "_", "-", "." or blanks.
std::optional<QString> displayNameError(const QString &text, Language language);

} // namespace kelvara::auth

namespace kelvara::auth {

// What a name field keeps of an edit: Latin and Russian letters (no "yo"), digits, "_", ".", "-"
// and blanks, at most 50 characters.
QString filterNameInput(const QString &text);

} // namespace kelvara::auth
