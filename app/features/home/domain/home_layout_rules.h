#pragma once

#include "core/routing/route_table.h"

#include <QPoint>
#include <QString>

namespace kelvara::home {

// Where the branch content starts (left, top): clear of the side menu where the window is
// narrow or the full meetings list shows, and below the list's title line.
[[nodiscard]] QPoint branchIndent(int availableWidth, core::HomeTab tab);

// The side menu shows on the shell's own pages ("/meetingsListRoute") and on none deeper.
[[nodiscard]] bool sideMenuShownAt(const QString &location);

} // namespace kelvara::home
