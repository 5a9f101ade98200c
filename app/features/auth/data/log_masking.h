#pragma once

#include <QString>

namespace kelvara::auth {

// A phone number as logs may show it: the first three and last two digits.
QString maskedPhone(const QString &phone);

} // namespace kelvara::auth
