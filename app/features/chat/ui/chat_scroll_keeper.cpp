#include "features/chat/ui/chat_scroll_keeper.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace kelvara::chat {

ChatScrollKeeper::ChatScrollKeeper(QAbstractScrollArea *list)
    : QObject(list)
    , m_bar(list->verticalScrollBar())
    , m_lastMaximum(m_bar->maximum())
{
    m_atEnd = m_bar->maximum() - m_bar->value() <= kFixedPositionOffset;
    connect(m_bar, &QScrollBar::valueChanged, this,
            [this](int value) { m_atEnd = m_bar->maximum() - value <= kFixedPositionOffset; });
    connect(m_bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) { grew(maximum); });
}

void ChatScrollKeeper::grew(int maximum)
{
    // The bar keeps its value as the content grows below it, which already holds the
    // reader's place; only a reader at the end is carried along.
    const bool follow = m_atEnd && maximum > m_lastMaximum;
    m_lastMaximum = maximum;
    if (follow)
        m_bar->setValue(maximum);
    m_atEnd = m_bar->maximum() - m_bar->value() <= kFixedPositionOffset;
}

} // namespace kelvara::chat
