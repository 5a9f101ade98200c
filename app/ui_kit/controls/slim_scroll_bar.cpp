#include "ui_kit/controls/slim_scroll_bar.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>

namespace kelvara::ui {

SlimScrollBar::SlimScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QRectF SlimScrollBar::thumbRect() const
{
    const qreal span = maximum() - minimum() + pageStep();
    if (span <= 0 || maximum() <= minimum())
        return {};
    const qreal length = std::max(24.0, height() * pageStep() / span);
    const qreal top = (height() - length) * (value() - minimum()) / (maximum() - minimum());
    return {(width() - 4) / 2.0, top, 4, length};
}

void SlimScrollBar::paintEvent(QPaintEvent *)
{
    const QRectF thumb = thumbRect();
    if (thumb.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appUiColorsOf(this).outlineNeutral);
    painter.drawRoundedRect(thumb, 2, 2);
}

} // namespace kelvara::ui
