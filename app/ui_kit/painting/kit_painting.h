#pragma once

#include "ui_kit/theme/text_style.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

namespace kelvara::ui {

// Draws a vector asset (a resource path such as "assets/new_icons/size24/ic_xmark.svg") into
// rect; with a tint every painted pixel takes the tint colour (source-in).
void paintSvg(QPainter &painter, const QString &asset, const QRectF &rect,
              std::optional<QColor> tint);

// Text laid out on fixed line heights of the style; maxLines 0 means no limit, and a cut
// text ends with an ellipsis.
struct TextBlock {
    QString text;
    TextStyle style;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int maxLines = 0;
};
QSizeF measureText(const TextBlock &block, qreal maxWidth);
void paintText(QPainter &painter, const QRectF &rect, const TextBlock &block);

// Fills the widget's whole rectangle with rounded corners, antialiased.
void fillRoundedRect(QWidget &widget, qreal radius, const QColor &color);

// A resource path for an app asset name.
QString assetPath(const QString &asset);

} // namespace kelvara::ui
