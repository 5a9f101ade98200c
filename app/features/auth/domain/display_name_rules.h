#pragma once

#include <QString>

#include <optional>

namespace kelvara::auth {

// The guest's name while typed: nothing when it may be sent.
std::optional<QString> guestNameError(const QString &text, bool russian);
// A signed-in user's shown name: 2 to 50 letters, digits, "_", "-", "." or blanks.
std::optional<QString> displayNameError(const QString &text, bool russian);

} // namespace kelvara::auth

namespace kelvara::auth {

// What a name field keeps of an edit: letters a-z, а-я (no ё), digits, "_", ".", "-" and
// blanks, at most 50 characters.
QString filterNameInput(const QString &text);

} // namespace kelvara::auth
