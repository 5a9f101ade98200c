/*
 * Paints the rounded card with little work: the four corners come from a cached picture and the
 * straight parts are plain rectangle fills. The middle is painted by the card itself or, if it has
 * one, by a SettingsCardBody child, which follows the card's size through an event filter. Both
 * take kCorner as the height of the rounded rows, so the two parts meet without a gap.
 */
#include "features/settings/ui/settings_card.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

constexpr int kRadius = 16;
constexpr int kCorner = kRadius + 1;      // the arc and the border's pixel
// With a radius of 16 a corner is 17 and the picture 35; the spare middle row and column are never
// copied, which is why the far corners start at 18.
constexpr int kPicture = 2 * kCorner + 1; // the four corners and a straight row and column

void drawCard(QPainter &p, const QRectF &rect, const QColor &fill, const QColor &outline)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Moved in by half a pixel, the 1 px pen covers whole pixels on the straight edges: a line
    // centred on 0.5 fills 0 to 1.
    card.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(card, fill);
    p.setPen(QPen(outline, 1));
    p.drawPath(card);
}

// The corners are drawn once per look and copied; antialiased arcs are slow to fill.
QPixmap cornersPicture(const QColor &fill, const QColor &outline, int dpr)
{
    // Both colours and the scale are in the key, so a change of theme or screen scale gets its own
    // picture.
    const QString key = u"settingsCard:"_s + QString::number(fill.rgba(), 16) + u':' +
                        QString::number(outline.rgba(), 16) + u':' + QString::number(dpr);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(QSize(kPicture, kPicture) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        drawCard(p, QRectF(0, 0, kPicture, kPicture), fill, outline);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

// The straight part between the rounded rows: the fill and the border's left and right columns,
// all opaque (the border colour is).
void paintSides(QPainter &p, const QRect &rect, const ui::AppUiColors &colors)
{
    p.fillRect(rect.adjusted(1, 0, -1, 0), colors.cardBackground);
    p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colors.outlineNeutral);
    p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colors.outlineNeutral);
}

} // namespace

void paintSettingsCard(QWidget &widget)
{
    QPainter p(&widget);
    const auto &c = ui::appUiColorsOf(&widget);
    const QRect r = widget.rect();
    const qreal dpr = widget.devicePixelRatioF();
    // A card under 35 px either way has no room for two corners and a straight pixel, and a scale
    // of 1.25 would need a picture 43.75 pixels wide. Such cards are drawn whole.
    if (r.width() < kPicture || r.height() < kPicture || dpr != std::floor(dpr)) {
        drawCard(p, QRectF(r), c.cardBackground, c.outlineNeutral);
        return;
    }
    const int scale = int(dpr);
    const QPixmap corners = cornersPicture(c.cardBackground, c.outlineNeutral, scale);
    // For a card of 400 by 300, right is 383, bottom 283 and straight 366; the sides then fill
    // rows 17 to 282.
    const int right = r.width() - kCorner;
    const int bottom = r.height() - kCorner;
    // Targets are in logical pixels and sources in the picture's own, hence the scale: at 2 the
    // bottom right corner is read from (36, 36) and is 34 wide.
    const auto corner = [&](int x, int y, int fromX, int fromY) {
        p.drawPixmap(QPoint(x, y), corners,
                     QRect(QPoint(fromX, fromY) * scale, QSize(kCorner, kCorner) * scale));
    };
    corner(0, 0, 0, 0);
    corner(right, 0, kCorner + 1, 0);
    corner(0, bottom, 0, kCorner + 1);
    corner(right, bottom, kCorner + 1, kCorner + 1);
    const int straight = right - kCorner;
    p.fillRect(QRect(kCorner, 0, straight, 1), c.outlineNeutral);
    p.fillRect(QRect(kCorner, 1, straight, kCorner - 1), c.cardBackground);
    p.fillRect(QRect(kCorner, bottom, straight, kCorner - 1), c.cardBackground);
    p.fillRect(QRect(kCorner, r.height() - 1, straight, 1), c.outlineNeutral);
    if (!widget.findChild<SettingsCardBody *>(QString(), Qt::FindDirectChildrenOnly))
        paintSides(p, QRect(0, kCorner, r.width(), bottom - kCorner), c);
}

SettingsCardBody::SettingsCardBody(QWidget &card)
    : QWidget(&card)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    card.installEventFilter(this);
    // Puts the body under the children the card already has; those added later are stacked above
    // it anyway.
    lower();
    place();
}

void SettingsCardBody::place()
{
    const QWidget *card = parentWidget();
    // A card 300 high gives a body of 266; one under 34 gives 0 and not a negative height.
    setGeometry(0, kCorner, card->width(), std::max(0, card->height() - 2 * kCorner));
}

bool SettingsCardBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SettingsCardBody::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintSides(p, rect(), ui::appUiColorsOf(this));
}

} // namespace kelvara::settings
