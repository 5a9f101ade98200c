/*
 * Paints the rounded menu surface and the row separators, reading theme colours on each repaint.
 */
#include "ui_kit/controls/lists/outlined_list_frame.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvara::ui {

void OutlinedListFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Insetting by half a pixel centres the 1 px pen on whole pixels, keeping the outline crisp
    // and uncut.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(shape, appUiColorsOf(this).surface);
    p.setPen(QPen(appUiColorsOf(this).outlineNeutral, 1));
    p.drawPath(shape);
}

void ListDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), appUiColorsOf(this).outlineNeutral);
}

} // namespace kelvara::ui
