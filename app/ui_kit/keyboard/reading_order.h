#pragma once

#include <QList>

class QWidget;

namespace kelvara::ui {

// The controls under scope that Tab stops at, in reading order: blocks of the layout top to
// bottom, blocks that share a line left to right, each block's own controls in that order
// before the next block's. Containers are not stops themselves.
QList<QWidget *> readingOrder(QWidget *scope);

// Moves the focus to the next (or previous) stop of scope, wrapping at the ends, and scrolls
// it into view. False when scope has no stop.
bool moveFocusInReadingOrder(QWidget *scope, bool forward);

// Gives the focus to widget and scrolls the areas around it so that it shows.
void focusAndReveal(QWidget *widget, int reason);

} // namespace kelvara::ui
