#pragma once

#include <QEvent>
#include <QObject>

namespace kelvara::bench {

// Counts the paints of the widgets it filters.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace kelvara::bench
