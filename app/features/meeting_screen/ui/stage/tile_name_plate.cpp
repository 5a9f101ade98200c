/*
 * Draws a participant's name on a translucent rounded pill. sizeFor() answers how large the plate
 * must be for a given width, and resizing it is left to the caller; resizeEvent() then insets the
 * label by the same padding() that sizeFor() added. The size class picks both text style and
 * padding, so a size asked for before setSizeClass() or setName() may no longer fit after it.
 */
#include "features/meeting_screen/ui/stage/tile_name_plate.h"

#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr qreal kPillRadius = 32;

} // namespace

TileNamePlate::TileNamePlate(QWidget *parent)
    : QWidget(parent)
    , m_label(new ui::KitLabel(
          {},
          [this](const QWidget *w) {
              // m_sizeClass is read at each call, so setSizeClass() need not hand the label a new
              // style.
              const auto &styles = ui::appTextStylesOf(w);
              switch (m_sizeClass) {
              case TileSizeClass::small:
                  return styles.medium12;
              case TileSizeClass::medium:
                  return styles.medium14;
              case TileSizeClass::large:
                  break;
              }
              return styles.medium16;
          },
          [](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; }, this))
{
    setObjectName(u"tileNamePlate"_s);
    // Clicks on the name reach the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setMaxLines(2);
    m_label->setAlignment(Qt::AlignCenter);
}

void TileNamePlate::setName(const QString &name)
{
    if (name == m_label->text())
        return;
    m_label->setText(name);
}

QString TileNamePlate::name() const
{
    return m_label->text();
}

void TileNamePlate::setSizeClass(TileSizeClass sizeClass)
{
    if (sizeClass == m_sizeClass)
        return;
    m_sizeClass = sizeClass;
    // The label cannot notice the class change by itself: its size hint and its painting are both
    // renewed from here.
    m_label->updateGeometry();
    m_label->update();
}

QMargins TileNamePlate::padding() const
{
    return m_sizeClass == TileSizeClass::large ? QMargins(8, 4, 8, 4) : QMargins(12, 8, 12, 8);
}

QSize TileNamePlate::sizeFor(int maxWidth) const
{
    const QMargins pad = padding();
    // At least 1, so that a maxWidth below the padding gives no zero or negative text width. In
    // the medium class (12 a side) a maxWidth of 100 leaves 76 for text; a name 50 wide makes a
    // plate 74 wide.
    const int textRoom = std::max(1, maxWidth - pad.left() - pad.right());
    const int textWidth = std::min(m_label->sizeHint().width(), textRoom);
    return {textWidth + pad.left() + pad.right(),
            m_label->heightForWidth(textWidth) + pad.top() + pad.bottom()};
}

void TileNamePlate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect().marginsRemoved(padding()));
}

void TileNamePlate::paintEvent(QPaintEvent *)
{
    const auto &colors = ui::appUiColorsOf(this);
    QColor fill = colors.fixedDark;
    fill.setAlphaF(0.6F);
    // The plate sits on video and repaints with every frame: the pill is drawn once per look.
    const QPixmap &picture =
        m_look.pictureOf(*this, {fill, colors.outlineNeutral}, [&](QPainter &painter) {
            QPainterPath pill;
            // Half a pixel in on each side, so the one pixel outline lies on whole pixels and is
            // not cut at the edge.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            // A plate 28 high has a box of 27 and a radius of 13.5, so its ends are half circles;
            // the cap of 32 takes effect above a height of 65.
            const qreal radius = std::min(kPillRadius, box.height() / 2);
            pill.addRoundedRect(box, radius, radius);
            painter.fillPath(pill, fill);
            painter.setPen(QPen(colors.outlineNeutral, 1));
            painter.drawPath(pill);
        });
    QPainter(this).drawPixmap(0, 0, picture);
}

} // namespace kelvara::room
