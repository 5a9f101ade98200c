#pragma once

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace kelvara::ui {

// A pile of cards (last = newest, in front) blended by t between collapsed and a column.
struct StackedCardsResult {
    QSizeF size;
    std::vector<QPointF> offsets; // hidden cards sit at (-1000, -1000)
    std::vector<bool> visible;
    std::vector<QSizeF> sizes; // 0 for hidden cards
};

struct StackedCardsParams {
    qreal t = 0;
    qreal gap = 0;
    qreal step = 16;
    int maxVisible = 5;
};

// childSizes: each card's size laid out loosely within maxWidth; minSize is the smallest
// size the constraints allow (used when there are no cards).
StackedCardsResult layoutStackedCards(const std::vector<QSizeF> &childSizes, qreal maxWidth,
                                      const StackedCardsParams &params, QSizeF minSize = {});

} // namespace kelvara::ui
