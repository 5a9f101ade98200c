#pragma once

#include <QString>

namespace kelvara {

// The e-mail rule of the form fields: the whole text is a local part of plain characters
// or a quoted string, "@", then a bracketed IPv4 address or dotted labels ending in at
// least two letters.
[[nodiscard]] bool isValidEmail(const QString &email);

} // namespace kelvara
