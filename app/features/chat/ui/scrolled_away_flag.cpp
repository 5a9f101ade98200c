/*
 * Keeps a boolean in step with a list's vertical scroll bar: changes of its value or range lead to
 * update, which emits changed only when the result flips.
 */
#include "features/chat/ui/scrolled_away_flag.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace kelvara::chat {

bool isScrolledAway(std::optional<ScrollMetrics> metrics)
{
    // With a maximum of 1000, a value of 880 leaves exactly 120 and gives false; 879 gives true.
    return metrics && metrics->maxScrollExtent - metrics->pixels > kScrolledAwayDistance;
}

ScrolledAwayFlag::ScrolledAwayFlag(QAbstractScrollArea *list, QObject *parent)
    : QObject(parent)
    , m_bar(list ? list->verticalScrollBar() : nullptr)
{
    if (!m_bar)
        return;
    connect(m_bar, &QScrollBar::valueChanged, this, &ScrolledAwayFlag::update);
    connect(m_bar, &QScrollBar::rangeChanged, this, &ScrolledAwayFlag::update);
    // Widgets announce their end before their guards clear: drop the bar first.
    connect(m_bar, &QObject::destroyed, this, [this] {
        m_bar = nullptr;
        update();
    });
    // Takes the starting value at once; no receiver can be connected yet, so owners read value().
    update();
}

void ScrolledAwayFlag::update()
{
    std::optional<ScrollMetrics> metrics;
    if (m_bar)
        metrics = ScrollMetrics{double(m_bar->value()), double(m_bar->maximum())};
    const bool away = isScrolledAway(metrics);
    if (away == m_value)
        return;
    m_value = away;
    Q_EMIT changed(away);
}

} // namespace kelvara::chat
