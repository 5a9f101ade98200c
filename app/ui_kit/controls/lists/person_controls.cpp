/*
 * Draws a person's round avatar and a row of five clickable rating stars. The avatar paints its
 * disc and initials on every repaint and then lays a picture over them, so a missing or late
 * picture needs no state of its own. Its setters store a value and request a repaint, and painting
 * derives the rest from the stored fields. The stars use one geometry function for both hit
 * testing and drawing, so a click lands on the star that is seen.
 */
#include "ui_kit/controls/lists/person_controls.h"

#include "ui_kit/images/network_image_loader.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/text/avatar_initials.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelvara::ui {

UserAvatar::UserAvatar(QString name, int radius, bool outlined, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_radius(radius)
    , m_outlined(outlined)
{
    // The outline adds 1 px on each side: radius 20 gives a 40 px widget, or 42 px when outlined.
    // setRadius must use the same sum.
    const int side = 2 * radius + (outlined ? 2 : 0);
    setFixedSize(side, side);
}

void UserAvatar::setName(QString name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    update();
}

void UserAvatar::setRadius(int radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    const int side = 2 * radius + (m_outlined ? 2 : 0);
    setFixedSize(side, side);
    update();
}

void UserAvatar::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void UserAvatar::setImageUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    // Dropping the old picture at once lets the initials show until the new one arrives, instead
    // of the previous person's face.
    m_networkImage = {};
    update();
    if (url.isEmpty())
        return;
    NetworkImageLoader::shared().load(QUrl(url), this, [this, url](const QImage &image) {
        if (url != m_url) // a later address replaced this one
            return;
        m_networkImage = image;
        update();
    });
}

qreal initialsPixelSize(qreal diameter, QSizeF naturalAt36)
{
    // The padding shrinks with the disc, so small avatars keep readable initials.
    const qreal padding = std::min(16.0, diameter / 6);
    // At diameter 40 the padding is 6.67 and the room 26.67, so initials 53.33 px long at size 36
    // shrink to 18. The lower bounds of 1 keep a tiny disc or empty text from causing a division
    // by zero or a zero font size.
    const qreal room = std::max(1.0, diameter - 2 * padding);
    const qreal longest = std::max({naturalAt36.width(), naturalAt36.height(), 1.0});
    return std::max(1.0, 36 * std::min(1.0, room / longest));
}

QString UserAvatar::initials() const
{
    return avatarInitials(m_name);
}
QColor UserAvatar::discColor() const
{
    return appUiColorsOf(this).fillSecondary;
}

void UserAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF circle(0, 0, 2.0 * m_radius, 2.0 * m_radius);
    if (m_outlined) {
        p.setPen(Qt::NoPen);
        p.setBrush(appColorsOf(this).disabledFill);
        p.drawEllipse(QRectF(rect()));
        // The outline ellipse fills the whole widget, so the disc moves by 1 px to leave an even
        // rim around it.
        circle.translate(1, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(discColor());
    p.drawEllipse(circle);
    TextStyle style = appTextStylesOf(this).medium24.withSize(36).withWeight(500);
    const QSizeF natural = measureText({initials(), style, {}}, 1000);
    style = style.withSize(initialsPixelSize(circle.width(), natural));
    paintText(p, circle,
              {initials(), style, appUiColorsOf(this).textSecondary, Qt::AlignCenter, 1});
    if (const QImage image = shownImage(); !image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        p.setClipPath(clip);
        // The picture covers the circle and keeps its proportions: 200x100 in a 40 px circle
        // becomes 80x40, centred, and the clip cuts off the sides.
        const QSizeF cover =
            QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(circle.center() - QPointF(cover.width() / 2, cover.height() / 2), cover),
                    image);
    }
}

RatingStars::RatingStars(std::function<void(int)> onChanged, std::optional<int> initial,
                         QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
{
    // An initial level outside 1..5 is ignored and leaves the control unrated.
    if (initial && *initial >= 1 && *initial <= 5)
        m_level = *initial;
    setFixedSize(5 * 44 + 4 * 12, 44);
    setCursor(Qt::PointingHandCursor);
}

QRect RatingStars::starRect(int i) const
{
    // The step of 56 is a 44 px star plus a 12 px gap, matching the fixed width of 268 set in the
    // constructor.
    return {i * 56, 0, 44, 44};
}

QColor RatingStars::starColor(int i) const
{
    const auto &c = appUiColorsOf(this);
    // A level lights the stars up to its number (unrated: none).
    return (m_level - 1) < i ? c.textTertiary : c.textWarning;
}

void RatingStars::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < 5; ++i) {
        if (starRect(i).contains(event->position().toPoint())) {
            // The level changes before the callback runs, so level() already returns the new value
            // there. Clicks in the gaps between stars do nothing.
            m_level = i + 1;
            update();
            if (m_onChanged)
                m_onChanged(i + 1);
            return;
        }
    }
}

void RatingStars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        // As a QRectF the centre is exactly 22 px from the left edge; the integer QRect would
        // round it to 21.
        const QRectF r = starRect(i);
        // A five-pointed star, inner radius half the outer, softly rounded points.
        QPainterPath star;
        const QPointF c = r.center();
        const qreal outer = r.width() / 2, inner = outer * 0.5;
        for (int k = 0; k < 10; ++k) {
            // Starts at the top, since y grows downwards, and turns 36 degrees per step; even
            // steps are tips at 22 px, odd ones notches at 11 px.
            const qreal angle = -M_PI / 2 + k * M_PI / 5;
            const qreal radius = (k % 2 == 0) ? outer : inner;
            const QPointF pt = c + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(starColor(i), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(starColor(i));
        p.drawPath(star);
    }
}

} // namespace kelvara::ui
