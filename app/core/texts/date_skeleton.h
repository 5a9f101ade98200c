#pragma once

#include "base/language.h"

#include <QDateTime>
#include <QString>

namespace kelvara {

// The local time formatted by an ICU skeleton ("MMMd", "Hm") in the interface language's
// locale, not the system's; empty when ICU cannot make a pattern of it.
[[nodiscard]] QString formatDateSkeleton(const QDateTime &value, const char *skeleton,
                                         Language language);

} // namespace kelvara
