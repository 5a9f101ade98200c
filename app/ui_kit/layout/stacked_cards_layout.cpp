#include "ui_kit/layout/stacked_cards_layout.h"

#include <algorithm>

namespace kelvara::ui {

StackedCardsResult layoutStackedCards(const std::vector<QSizeF> &children, qreal maxWidth,
                                      const StackedCardsParams &p, QSizeF minSize)
{
    StackedCardsResult r;
    const int n = int(children.size());
    if (n == 0) {
        r.size = minSize;
        return r;
    }
    r.visible.assign(std::size_t(n), true);
    if (n > p.maxVisible) {
        for (int i = 0; i < n; ++i) {
            const int fromNewest = n - 1 - i;
            r.visible[std::size_t(i)] = p.t != 0 || fromNewest < p.maxVisible;
        }
    }
    int v = 0;
    qreal tallest = 0, sum = 0;
    r.sizes.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const auto idx = std::size_t(i);
        if (!r.visible[idx])
            continue;
        r.sizes[idx] = QSizeF(std::min(children[idx].width(), maxWidth), children[idx].height());
        ++v;
        tallest = std::max(tallest, r.sizes[idx].height());
        sum += r.sizes[idx].height();
    }
    const qreal expanded = sum + (v > 1 ? (v - 1) * p.gap : 0);
    const qreal collapsed = tallest + p.step * (std::min(n, p.maxVisible) - 1);
    r.size = QSizeF(maxWidth, collapsed + (expanded - collapsed) * p.t);
    r.offsets.assign(std::size_t(n), QPointF(-1000, -1000));
    qreal yc = 0, ye = 0;
    for (int i = n - 1; i >= 0; --i) {
        const auto idx = std::size_t(i);
        if (!r.visible[idx])
            continue;
        const qreal x = (maxWidth - r.sizes[idx].width()) / 2;
        r.offsets[idx] = QPointF(x, yc + (ye - yc) * p.t);
        yc += p.step;
        ye += r.sizes[idx].height() + p.gap;
    }
    return r;
}

} // namespace kelvara::ui
