#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace kelvara::testing {

// The colour of one pixel of the widget's rendering.
inline QColor pixelAt(QWidget &widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

} // namespace kelvara::testing
