#pragma once

#include <QObject>

class QScrollBar;

namespace kelvara::meetings {

inline constexpr double kCompactHeaderOffset = 100;

// The header turns compact once the list is scrolled more than 100 px.
inline bool isHeaderCompact(double pixels)
{
    return pixels > kCompactHeaderOffset;
}

// Follows a list's scroll position; `changed` fires only when the flag flips.
class CompactHeaderFlag final : public QObject {
    Q_OBJECT
public:
    explicit CompactHeaderFlag(QScrollBar *bar);
    bool value() const { return m_value; }

Q_SIGNALS:
    void changed(bool compact);

private:
    bool m_value = false;
};

} // namespace kelvara::meetings
