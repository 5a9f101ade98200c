/*
 * Lets one reaction rise from the bottom of its parent, with the sender's name on a chip below the
 * picture. The constructor draws the chip, sizes the widget for the largest picture and starts
 * m_flight. Each step of that animation calls fly, which moves the widget and sets the opacity and
 * picture size that paintEvent then uses. At the end the opacity is 0 and nothing more is painted,
 * but the widget still exists.
 */
#include "features/room/ui/floating_reaction.h"

#include "features/room/domain/reaction_payload.h"
#include "ui_kit/controls/lottie_view.h"
#include "ui_kit/theme/motion_curves.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>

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
    // The weights add up to 1.8, so fading in ends at about 0.22 and fading out starts at about
    // 0.78. At 0.1 the result is 0.45, and at 0.9 it is 0.45 again.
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

// The parameter is moved into m_reaction, so later initialisers read the member, which has to be
// declared before m_animation.
FloatingReaction::FloatingReaction(models::RoomReactionEntity reaction, QSize travel, bool animated,
                                   QWidget *parent)
    : QWidget(parent)
    , m_reaction(std::move(reaction))
    , m_travel(travel)
    , m_animation(
          new ui::LottieView(reactionAnimationAsset(m_reaction.reactionType), kLargeBox, this))
    , m_flight(new QVariantAnimation(this))
{
    setObjectName(u"floatingReaction"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn from its frames here, scaled and faded with the rest; never shown itself.
    m_animation->hide();
    // This holds the picture at its first frame; the flight itself runs either way.
    if (!animated)
        m_animation->setFrame(0);
    // A fraction of the travel width: the one given with the reaction, or a random one from 0 up
    // to but not including 1.
    m_x = m_reaction.xPos.value_or(QRandomGenerator::global()->generateDouble());

    paintChip();
    // Needs paintChip to have run. Without a name the chip is null and adds no size.
    const QSize chip = m_chip.deviceIndependentSize().toSize();
    resize(std::max(kLargeBox, chip.width()), kLargeBox + kGap + chip.height());

    m_flight->setDuration(kFlightMs);
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    m_flight->setEasingCurve(ui::cubicCurve({0.25, 0.1}, {0.25, 1.0}));
    connect(m_flight, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { fly(value.toReal()); });
    // Gone from sight: its picture need not move any more.
    connect(m_flight, &QVariantAnimation::finished, this, [this] { m_animation->setFrame(0); });
    // Sets the starting place and zero opacity before the first step of the animation.
    fly(0);
    m_flight->start();
}

FloatingReaction::~FloatingReaction() = default;

void FloatingReaction::fly(qreal progress)
{
    m_risen = progress * m_travel.height();
    m_opacity = opacityAt(progress);
    // The picture grows towards its full size while it shows, over the whole flight.
    const qreal growth = qreal(m_flight->currentTime()) / kFlightMs;
    // Growth follows plain elapsed time, while rise and opacity follow the eased progress. Halfway
    // through the duration the box is midway between the small and large sizes.
    m_box = m_opacity > 0 ? kSmallBox + (kLargeBox - kSmallBox) * growth : kSmallBox;
    const int parentHeight = parentWidget() ? parentWidget()->height() : height();
    // Measured up from the parent's bottom edge: with a parent 600 high, a widget 100 high and a
    // rise of 200, the top is at 300.
    move(int(m_x * m_travel.width()), parentHeight - int(m_risen) - height());
    update();
}

void FloatingReaction::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal centre = width() / 2.0;
    // The lower edge stays at kLargeBox whatever the size, so the picture grows upwards and the
    // chip below keeps its place.
    const QRectF box(centre - m_box / 2, kLargeBox - m_box, m_box, m_box);
    painter.drawImage(box, m_animation->frameImage());
    if (!m_chip.isNull())
        painter.drawPixmap(
            QPointF(centre - m_chip.deviceIndependentSize().width() / 2, kLargeBox + kGap), m_chip);
}

void FloatingReaction::paintChip()
{
    QFont small = font();
    small.setPixelSize(12);
    const QFontMetrics metrics(small);
    // The padding counts towards the limit: the text gets at most 180 - 2 * 4 = 172 pixels.
    const QString label =
        metrics.elidedText(m_reaction.displayName, Qt::ElideRight, kChipMaxWidth - 2 * kChipPadX);
    if (label.isEmpty())
        return;
    // Drawn once: only its opacity changes on the way up.
    const QSize size(metrics.horizontalAdvance(label) + 2 * kChipPadX,
                     metrics.height() + 2 * kChipPadY);
    // The pixmap is made in device pixels but painted in logical ones: at a ratio of 2, a chip of
    // 100 by 20 takes 200 by 40 pixels and stays sharp.
    const qreal ratio = devicePixelRatioF();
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
    m_chip = chip;
}

} // namespace kelvara::room
