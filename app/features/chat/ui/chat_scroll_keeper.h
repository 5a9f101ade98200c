#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;

namespace kelvara::chat {

// Keeps the reading position when messages arrive: a list within 5 px of its end follows
// the newest message; one scrolled further up stays where the reader is.
class ChatScrollKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFixedPositionOffset = 5;
    explicit ChatScrollKeeper(QAbstractScrollArea *list);

private:
    void grew(int maximum);

    QPointer<QScrollBar> m_bar;
    int m_lastMaximum = 0;
    bool m_atEnd = true;
};

} // namespace kelvara::chat
