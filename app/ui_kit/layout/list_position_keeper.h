#pragma once

#include <functional>
#include <optional>

namespace kelvara::ui {

// Keeps a chat message where the reader saw it when the list's content grows while the
// reader looks at older messages (beyond the threshold from the list's start).
class ListPositionKeeper {
public:
    explicit ListPositionKeeper(double threshold)
        : m_threshold(threshold)
    {
    }
    // Remembers the message to keep and the offset it has now.
    void remember(int index, double offset);
    // The corrected position for new content dimensions. itemOffset answers the message's
    // current offset, or none when it is not laid out. The correction is marked done after.
    double correct(double proposedPosition, double minExtent,
                   const std::function<std::optional<double>(int)> &itemOffset);
    bool pending() const { return m_pending; }

private:
    double m_threshold;
    bool m_pending = false;
    int m_index = -1;
    double m_offset = 0;
};

} // namespace kelvara::ui
