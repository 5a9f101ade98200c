#pragma once

namespace kelvara::models {

// The extra of the meetings list route: the tab it opens on (0: the planned meetings).
struct MeetingsListArgs {
    int initialTab = 0;
};

} // namespace kelvara::models
