#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kelvara::logs {

// The most characters of one value a log line shows.
inline constexpr qsizetype kMaxLoggedChars = 512;
// The text printed in place of a credential or a phone number.
inline constexpr QStringView kLoggedMask = u"***";

// A value as a log line shows it: whole when short, else its first kMaxLoggedChars
// characters and its full length ("…(120080 chars)"), so that a hostile value cannot flood
// the log.
[[nodiscard]] QString cappedForLog(QStringView value);

// A link or request address as a log line shows it: the user info and the values of query
// fields that carry tokens, codes, passwords, keys or phone numbers masked, phone numbers
// masked wherever they stand, control characters as %XX, then capped.
[[nodiscard]] QString linkForLog(const QString &link);

// A command line as a log line shows it: a JSON array of its arguments, each one as
// linkForLog shows it, the first few only.
[[nodiscard]] QString commandLineForLog(const QStringList &arguments);

} // namespace kelvara::logs
