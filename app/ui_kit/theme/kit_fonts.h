#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::ui {

// The theme's default family and the brand family, served by our bundled OFL fonts.
inline const QString kDefaultFontFamily = QStringLiteral("ALSHaussVF");

// Loads the embedded fonts and maps the theme's family names onto them. Idempotent. The family
// each shipped file brought, in the order loaded; empty for a file that did not load.
const QStringList &registerKitFonts();

} // namespace kelvara::ui
