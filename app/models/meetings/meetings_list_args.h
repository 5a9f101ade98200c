#pragma once

#include <optional>

namespace kelvara::models {

// The extra of the meetings list route: the tab it opens on (0: the planned meetings, 1 the
// favourites; none: the history).
struct MeetingsListArgs {
    std::optional<int> initialTab;
};

} // namespace kelvara::models
