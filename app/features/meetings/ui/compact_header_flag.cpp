/*
 * Takes the flag from the bar's position at the start and updates it on each move; as the bar's
 * child it goes away with it.
 */
#include "features/meetings/ui/compact_header_flag.h"

#include <QScrollBar>

namespace kelvara::meetings {

CompactHeaderFlag::CompactHeaderFlag(QScrollBar *bar)
    : QObject(bar)
    , m_value(isHeaderCompact(bar->value()))
{
    connect(bar, &QScrollBar::valueChanged, this, [this](int pixels) {
        const bool compact = isHeaderCompact(pixels);
        if (compact == m_value)
            return;
        // Stored before the signal, so a slot that calls value() reads the new flag.
        m_value = compact;
        Q_EMIT changed(compact);
    });
}

} // namespace kelvara::meetings
