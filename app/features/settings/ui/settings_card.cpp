#include "features/settings/ui/settings_card.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace kelvara::settings {

void paintSettingsCard(QWidget &widget)
{
    QPainter p(&widget);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = ui::appUiColorsOf(&widget);
    QPainterPath card;
    card.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(card, c.cardBackground);
    p.setPen(QPen(c.outlineNeutral, 1));
    p.drawPath(card);
}

} // namespace kelvara::settings
