/*
 * Animates one reaction and paints it into a shared overlay. restart prepares the frames, the name
 * chip and the bounds, then starts the flight; each animation tick enters fly, which works out
 * opacity, size, frame and position and asks the overlay to repaint the area concerned. The
 * overlay calls paint, which draws from the values fly stored and changes nothing.
 */
#include "features/meeting_screen/ui/reactions/floating_reaction.h"

#include "features/meeting_session/domain/reaction_assets.h"
#include "ui_kit/controls/animation/lottie_frames.h"
#include "ui_kit/theme/motion_curves.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kChipMaxWidth = 180;
constexpr int kChipPadX = 4;
constexpr int kChipPadY = 2;
constexpr int kChipRadius = 8;
constexpr int kGap = 4;

// Fade in, hold, fade out, weighted 0.4, 1 and 0.4.
qreal opacityAt(qreal t)
{
    // The parts add up to 1.8, so each fade takes 0.4 / 1.8, about 0.22 of the progress. At t =
    // 0.1 the opacity is 0.45, and at t = 0.9 it is 0.45 again on the way out. t is the eased
    // progress, not plain time.
    constexpr qreal kTotal = 0.4 + 1 + 0.4;
    constexpr qreal kIn = 0.4 / kTotal;
    constexpr qreal kOut = 1 - kIn;
    if (t < kIn)
        return t / kIn;
    if (t <= kOut)
        return 1;
    return std::max(0.0, (1 - t) / kIn);
}

} // namespace

FloatingReaction::FloatingReaction(models::RoomReactionEntity reaction, QSize travel, bool animated,
                                   QWidget *overlay)
    : QObject(overlay)
    , m_overlay(overlay)
    , m_flight(new QVariantAnimation(this))
{
    setObjectName(u"floatingReaction"_s);
    m_flight->setDuration(kFlightMs);
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    m_flight->setEasingCurve(ui::cubicCurve({0.25, 0.1}, {0.25, 1.0}));
    connect(m_flight, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { fly(value.toReal()); });
    restart(std::move(reaction), travel, animated);
}

void FloatingReaction::restart(models::RoomReactionEntity reaction, QSize travel, bool animated)
{
    m_flight->stop();
    m_reaction = std::move(reaction);
    m_travel = travel;
    m_animated = animated;
    m_frames = ui::LottieFrames::of(reactionAnimationAsset(m_reaction.reactionType), kLargeBox);
    m_x = m_reaction.xPos.value_or(QRandomGenerator::global()->generateDouble());
    // Cleared first because paintChip leaves it untouched for an empty name, and the previous
    // sender's chip would stay.
    m_chip = {};
    paintChip();
    const QSize chip = m_chip.deviceIndependentSize().toSize();
    // Marks the old place for repainting before the bounds change, or a reused reaction would
    // leave its last picture behind. The chip has to be ready by now, as its size sets the new
    // bounds: a chip of 80 by 19 gives 80 by 64 + 4 + 19 = 87.
    m_overlay->update(m_geometry);
    m_geometry.setSize({std::max(kLargeBox, chip.width()), kLargeBox + kGap + chip.height()});
    m_opacity = 0;
    m_box = kSmallBox;
    m_frame = 0;
    fly(0);
    m_overlay->update(m_geometry);
    m_flight->start();
}

FloatingReaction::~FloatingReaction() = default;

QImage FloatingReaction::picture() const
{
    return m_frames ? m_frames->frame(m_frame) : QImage();
}

// Opacity and height follow the eased progress, while the size and the frame follow elapsed time:
// at 2000 ms the picture is 24 + 40 * 0.5 = 44 wide, however far it has risen.
void FloatingReaction::fly(qreal progress)
{
    const qreal opacity = opacityAt(progress);
    // The picture grows towards its full size while it shows, over the whole flight.
    const int elapsed = m_flight->currentTime();
    const qreal box =
        opacity > 0 ? kSmallBox + (kLargeBox - kSmallBox) * qreal(elapsed) / kFlightMs : kSmallBox;
    const int frame = m_frames && m_animated ? m_frames->frameAt(elapsed) : 0;
    // Ticks come faster than the picture changes late in the flight: repaint only on a change.
    const bool settled = opacity != m_opacity && (opacity == 0 || opacity == 1);
    // The comparison is with the last stored values, not the last tick, so small steps add up
    // until they count; growth of 0.25 px takes 25 ms. Reaching exactly 0 or 1 always counts, or a
    // last step below 1/255 would leave a faint trace.
    const bool changed = frame != m_frame || settled || std::abs(box - m_box) >= 0.25 ||
                         std::abs(opacity - m_opacity) >= 1.0 / 255;
    if (changed) {
        m_frame = frame;
        m_box = box;
        m_opacity = opacity;
    }
    m_risen = progress * m_travel.height();
    // The overlay's height is read on each tick, so the flight stays tied to the bottom after a
    // resize. With an overlay 600 high, bounds 87 high and a rise of 200, the top is at 313.
    const QPoint at(int(m_x * m_travel.width()),
                    m_overlay->height() - int(m_risen) - m_geometry.height());
    if (at != m_geometry.topLeft()) {
        const QRect was = m_geometry;
        m_geometry.moveTopLeft(at);
        // One rectangle covers both the place left and the place taken.
        m_overlay->update(was.united(m_geometry));
    } else if (changed) {
        m_overlay->update(m_geometry);
    }
}

void FloatingReaction::paint(QPainter &painter) const
{
    if (m_opacity <= 0)
        return;
    painter.save();
    painter.translate(m_geometry.topLeft());
    painter.setOpacity(m_opacity);
    const qreal centre = m_geometry.width() / 2.0;
    // The bottom edge of the picture stays at 64 while it grows, from 40 to 64 at the small size,
    // so the chip below does not shift against it.
    const QRectF box(centre - m_box / 2, kLargeBox - m_box, m_box, m_box);
    if (m_frames)
        painter.drawImage(box, m_frames->frame(m_frame));
    if (!m_chip.isNull())
        painter.drawPixmap(
            QPointF(centre - m_chip.deviceIndependentSize().width() / 2, kLargeBox + kGap), m_chip);
    painter.restore();
}

void FloatingReaction::paintChip()
{
    QFont small = m_overlay->font();
    small.setPixelSize(12);
    const qreal ratio = m_overlay->devicePixelRatioF();
    // A burst from one room repeats a few names: each chip is drawn once.
    const QString key =
        u"reactionChip/%1/%2/%3"_s.arg(small.key(), QString::number(ratio), m_reaction.displayName);
    if (QPixmapCache::find(key, &m_chip))
        return;
    const QFontMetrics metrics(small);
    // The padding comes off the limit first: text is cut at 180 - 8 = 172, which keeps the whole
    // chip within 180.
    const QString label =
        metrics.elidedText(m_reaction.displayName, Qt::ElideRight, kChipMaxWidth - 2 * kChipPadX);
    if (label.isEmpty())
        return;
    // Drawn once: only its opacity changes on the way up.
    const QSize size(metrics.horizontalAdvance(label) + 2 * kChipPadX,
                     metrics.height() + 2 * kChipPadY);
    // Sized in device pixels and then given the ratio, so drawing below stays in logical units: 60
    // by 20 at ratio 2 is stored as 120 by 40.
    QPixmap chip(size * ratio);
    chip.setDevicePixelRatio(ratio);
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 153));
    painter.drawRoundedRect(QRectF(QPointF(), size), kChipRadius, kChipRadius);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(), size), Qt::AlignCenter, label);
    // Ended before the pixmap is copied, so the cache and m_chip share the finished pixels.
    painter.end();
    QPixmapCache::insert(key, chip);
    m_chip = chip;
}

} // namespace kelvara::room
