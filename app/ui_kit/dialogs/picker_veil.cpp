#include "ui_kit/dialogs/picker_veil.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvara::ui {

void PickerCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(card, appColorsOf(this).surface);
}

} // namespace kelvara::ui
