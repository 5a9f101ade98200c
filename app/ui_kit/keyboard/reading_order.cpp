#include "ui_kit/keyboard/reading_order.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace kelvara::ui {
namespace {

bool isStop(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

struct Block {
    QRect rect;
    QList<QWidget *> stops;
};

void sortIntoLines(QList<Block> &blocks)
{
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block &a, const Block &b) { return a.rect.top() < b.rect.top(); });
    // A block starting above the middle of a line's first block shares that line.
    auto lineStart = blocks.begin();
    while (lineStart != blocks.end()) {
        const int middle = lineStart->rect.top() + lineStart->rect.height() / 2;
        auto lineEnd = std::next(lineStart);
        while (lineEnd != blocks.end() && lineEnd->rect.top() < middle)
            ++lineEnd;
        std::stable_sort(lineStart, lineEnd, [](const Block &a, const Block &b) {
            return a.rect.left() < b.rect.left();
        });
        lineStart = lineEnd;
    }
}

void collect(QWidget *parent, QList<QWidget *> &out)
{
    QList<Block> blocks;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        Block block{child->geometry(), {}};
        collect(child, block.stops);
        // A container is no stop; a scrolling view without controls of its own is.
        if (block.stops.isEmpty() && isStop(child))
            block.stops.append(child);
        if (!block.stops.isEmpty())
            blocks.append(std::move(block));
    }
    sortIntoLines(blocks);
    for (const Block &block : blocks)
        out.append(block.stops);
}

} // namespace

QList<QWidget *> readingOrder(QWidget *scope)
{
    QList<QWidget *> stops;
    if (scope)
        collect(scope, stops);
    return stops;
}

void focusAndReveal(QWidget *widget, int reason)
{
    widget->setFocus(Qt::FocusReason(reason));
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(widget, 8, 8);
}

bool moveFocusInReadingOrder(QWidget *scope, bool forward)
{
    const QList<QWidget *> stops = readingOrder(scope);
    if (stops.isEmpty())
        return false;
    QWidget *focused = QApplication::focusWidget();
    // The focus may sit on a proxy's target or inside a stop (an input of a field).
    qsizetype at = -1;
    for (QWidget *w = focused; w && at < 0 && w != scope; w = w->parentWidget())
        at = stops.indexOf(w);
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : stops.size() - 1;
    else
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    focusAndReveal(stops[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace kelvara::ui
