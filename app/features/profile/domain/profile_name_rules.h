#pragma once

#include <QString>

#include <optional>

namespace kelvara::profile {

inline constexpr int kMaxNameLength = 50;

// Latin and Russian letters, digits, "_", ".", "-" and white space; tested untrimmed.
[[nodiscard]] bool hasOnlyNameCharacters(const QString &text);
// What a name field keeps of typed or pasted text: the admitted characters (blank as the
// only white space, no "yo"), at most kMaxNameLength of them.
[[nodiscard]] QString admittedNameInput(const QString &text);
// "dd.MM.yyyy" as the server's "yyyy-MM-dd"; nothing when the text has not three parts.
[[nodiscard]] std::optional<QString> serverBirthDate(const QString &entered);
// The last component of a Windows path; the whole text without a backslash.
[[nodiscard]] QString fileNameFromPath(const QString &path);

} // namespace kelvara::profile
