#include "ui_kit/layout/list_position_keeper.h"

#include <algorithm>
#include <utility>

namespace kelvara::ui {

void ListPositionKeeper::remember(int index, double offset)
{
    m_pending = true;
    m_index = index;
    m_offset = offset;
}

double ListPositionKeeper::correct(double proposed, double minExtent,
                                   const std::function<std::optional<double>(int)> &itemOffset)
{
    const bool wasPending = std::exchange(m_pending, false);
    const double scrolled = std::max(0.0, proposed - minExtent);
    if (!wasPending || scrolled <= m_threshold)
        return proposed;
    const auto now = itemOffset ? itemOffset(m_index) : std::nullopt;
    if (!now)
        return proposed; // the message isn't laid out: no correction
    return proposed + (*now - m_offset);
}

} // namespace kelvara::ui
