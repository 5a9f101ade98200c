#include "features/home/domain/home_layout_rules.h"

namespace kelvara::home {

QPoint branchIndent(int availableWidth, core::HomeTab tab)
{
    const bool list = tab == core::HomeTab::meetingsList;
    const int left = availableWidth >= 1020 && !list ? 0 : 60;
    return {left, list ? 68 : 0};
}

bool sideMenuShownAt(const QString &location)
{
    // Empty parts count: "/meetingsListRoute" is two.
    return location.split(u'/').size() <= 2;
}

} // namespace kelvara::home
