/*
 * Paints a pile of notification cards in one widget, with no child widget per card, and fades
 * cards in and out. setNotifications() swaps the list but keeps the fade state of cards it already
 * knows. A timeout or a tap merely marks a card as dismissing; tick() then fades it, erases it and
 * reports its id to the owner. Two animations run independently: m_expand drives m_e between
 * collapsed and open, while m_clock serves as a pulse for tick(). Painting and hit testing both
 * take their geometry from cardFrame(), so a tap lands on what is drawn.
 */
#include "ui_kit/notices/notification_stack.h"

#include "base/time/delay_timer.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace kelvara::ui {

namespace {
constexpr int kTickMs = 16;
QColor kindColour(NotificationKind kind, const AppColors &c)
{
    switch (kind) {
    case NotificationKind::info:
        return c.blue;
    case NotificationKind::success:
        return c.green;
    case NotificationKind::warn:
        return c.orange;
    case NotificationKind::critical:
        return c.errorRed;
    case NotificationKind::action:
        return c.accentViolet;
    }
    return c.blue;
}
} // namespace

// Places card i of n at expansion e. Beyond five cards the oldest count as hidden: with n = 7,
// cards 0 and 1 lie at offset 0 while collapsed and card 6 is step 4. Expanded, the step is the
// plain index, so at e = 1 card 6 lies at 6 * 104 = 624.
StackCardPlacement notificationCardPlacement(int i, int n, qreal e, bool expanded)
{
    const int hidden = n < 6 ? 0 : n - 5;
    const bool isHidden = i < hidden;
    const int step = expanded ? i : i - hidden;
    const qreal offset = (isHidden && !expanded) ? 0 : step * 104 * e;
    // Runs from 1 at kCollapsed to 0.02 at e = 1, which nearly cancels the shrinking as the pile
    // opens. A card four steps in has scale 1 - 4 * 0.02 = 0.92 collapsed and 0.9984 open.
    const qreal s = 1.0 + (0.02 - 1.0) * (e - NotificationStackView::kCollapsed) /
                              (1 - NotificationStackView::kCollapsed);
    const qreal scale = isHidden ? 1 : 1 - (i - hidden) * 0.02 * s;
    return {offset, scale};
}

NotificationStackView::NotificationStackView(std::function<void(const QString &)> onDismissed,
                                             QWidget *parent)
    : QWidget(parent)
    , m_onDismissed(std::move(onDismissed))
    , m_timer(new DelayTimer(this))
    , m_expand(new QVariantAnimation(this))
    , m_clock(new QVariantAnimation(this))
{
    m_timer->setInterval(std::chrono::milliseconds(kDismissMs));
    connect(m_timer, &DelayTimer::timeout, this, &NotificationStackView::onTimer);
    m_expand->setDuration(300);
    connect(m_expand, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_e = v.toReal();
        update();
    });
    m_clock->setStartValue(0.0);
    m_clock->setEndValue(1.0);
    m_clock->setDuration(1000);
    // Loops until tick() stops it. The animated value itself is not read.
    m_clock->setLoopCount(-1);
    connect(m_clock, &QVariantAnimation::valueChanged, this, [this] { tick(); });
}

bool NotificationStackView::timerActive() const
{
    return m_timer->isActive();
}

// Rebuilds the cards in the order of the queue. A card missing from it vanishes at once, with
// neither a fade nor a call to m_onDismissed.
void NotificationStackView::setNotifications(const std::vector<AlertItem> &queue)
{
    std::vector<Card> next;
    bool newTimed = false;
    for (const auto &item : queue) {
        const auto it = std::find_if(m_cards.begin(), m_cards.end(),
                                     [&](const Card &c) { return c.item.id == item.id; });
        if (it != m_cards.end()) {
            // Copying the old card carries over its opacity and its dismissing mark, so a refresh
            // neither restarts a fade nor revives a card on its way out.
            next.push_back(*it);
            next.back().item = item;
        } else {
            next.push_back({item});
            // The kind decides what the timer may remove: action cards stay until tapped, so a new
            // one does not start it.
            newTimed = newTimed || item.kind != NotificationKind::action;
        }
    }
    m_cards = std::move(next);
    // A new card that may go by itself restarts the clock, even after it stopped for
    // want of such cards.
    if (newTimed)
        m_timer->start();
    // One card or none has nothing to spread, so the pile snaps shut without an animation.
    if (m_cards.size() <= 1 && m_expanded) {
        m_expanded = false;
        m_e = kCollapsed;
    }
    // Started even if nothing has to move; the first tick then stops it again.
    m_clock->start();
    updateGeometry();
    update();
}

void NotificationStackView::onTimer()
{
    // Takes the first card in list order that is not an action, at most one per timeout. With
    // action, info and warn queued, info goes first and warn at a later timeout, while action
    // remains.
    const auto it = std::find_if(m_cards.begin(), m_cards.end(), [](const Card &c) {
        return c.item.kind != NotificationKind::action;
    });
    if (it == m_cards.end()) {
        m_timer->stop();
        return;
    }
    // One still moving is left to finish; the cards behind it wait their turn.
    if (!it->dismissing && it->opacity >= 1)
        dismiss(it->item.id);
}

void NotificationStackView::dismiss(const QString &id)
{
    // By id: a second tap on a fading card never removes another one.
    const auto it = std::find_if(m_cards.begin(), m_cards.end(),
                                 [&](const Card &c) { return c.item.id == id; });
    if (it == m_cards.end() || it->dismissing)
        return;
    it->dismissing = true;
    // The clock may have stopped once earlier fades were done, and without it the mark would have
    // no effect.
    m_clock->start();
}

void NotificationStackView::tick()
{
    bool moving = false;
    // Progress is counted in ticks, not in measured time.
    const qreal step = qreal(kTickMs) / kFadeMs;
    for (auto &card : m_cards) {
        const qreal target = card.dismissing ? 0 : 1;
        if (card.opacity != target) {
            // Clamping makes the opacity land exactly on 0 or 1, so the comparison with the target
            // settles and the clock can stop.
            card.opacity = card.dismissing ? std::max(0.0, card.opacity - step)
                                           : std::min(1.0, card.opacity + step);
            moving = true;
        }
    }
    // Ids are gathered first and reported last because the callback may call setNotifications(),
    // which replaces m_cards. The notice bar's callback does so through refreshBar(). The callback
    // must not delete this view, since the loop below goes on using it.
    std::vector<QString> gone;
    std::erase_if(m_cards, [&](const Card &c) {
        if (c.dismissing && c.opacity <= 0) {
            gone.push_back(c.item.id);
            return true;
        }
        return false;
    });
    if (m_cards.size() <= 1 && m_expanded) {
        m_expanded = false;
        m_e = kCollapsed;
    }
    if (!moving)
        m_clock->stop();
    update();
    for (const auto &id : gone)
        if (m_onDismissed)
            m_onDismissed(id);
}

void NotificationStackView::finishAnimations()
{
    m_expand->stop();
    // Stopping the animation leaves m_e wherever it was, so the end value is set by hand. The
    // tick() below then erases and reports the cards whose opacity was put to 0.
    m_e = m_expanded ? 1 : kCollapsed;
    for (auto &card : m_cards)
        card.opacity = card.dismissing ? 0 : 1;
    tick();
}

qreal NotificationStackView::maxHeight() const
{
    return (m_cards.size() <= 1 || !m_expanded) ? 108 : 180;
}

QSize NotificationStackView::sizeHint() const
{
    return {600, int(maxHeight())};
}

NotificationStackView::CardFrame NotificationStackView::cardFrame(int i) const
{
    const int n = int(m_cards.size());
    const auto place = notificationCardPlacement(i, n, m_e, m_expanded);
    const qreal top = m_expanded ? 12 - m_scroll : 0;
    return {QRectF(14, top + place.offsetY, width() - 28, kCardHeight), place.scale};
}

// The card's face as it appears on screen, shrunk about its centre. In a view 600 wide the full
// face is 572; at scale 0.98 it is 560.56 wide and starts at 19.72 instead of 14.
QRectF NotificationStackView::cardRect(int i) const
{
    const CardFrame frame = cardFrame(i);
    const QPointF c = frame.full.center();
    return QRectF(c.x() - frame.full.width() * frame.scale / 2,
                  c.y() - kCardHeight * frame.scale / 2, frame.full.width() * frame.scale,
                  kCardHeight * frame.scale);
}

void NotificationStackView::wheelEvent(QWheelEvent *event)
{
    if (!m_expanded)
        return;
    // Three cards need 3 * 104 + 24 = 336, so a view 180 high scrolls from 0 to 156. The inner max
    // keeps the upper bound from falling below 0 when the cards fit, as std::clamp requires
    // ordered bounds.
    const qreal content = qreal(m_cards.size()) * 104 + 24;
    m_scroll = std::clamp(m_scroll - event->angleDelta().y() / 2.0, 0.0,
                          std::max(0.0, content - height()));
    update();
}

void NotificationStackView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // Later cards are painted over earlier ones, so the search runs backwards and the topmost card
    // under the pointer takes the tap.
    for (int i = int(m_cards.size()) - 1; i >= 0; --i) {
        if (cardRect(i).contains(at)) {
            dismiss(m_cards[std::size_t(i)].item.id);
            return;
        }
    }
    if (m_cards.size() >= 2 || m_expanded) {
        m_expanded = !m_expanded;
        m_scroll = 0;
        m_expand->stop();
        // Starting from the current m_e lets a tap during the animation turn it round without a
        // jump.
        m_expand->setStartValue(m_e);
        m_expand->setEndValue(m_expanded ? 1.0 : kCollapsed);
        m_expand->start();
        updateGeometry();
    }
}

void NotificationStackView::paintEvent(QPaintEvent *)
{
    // Cards are drawn into a layer first, so the expanded column's fade removes content
    // without touching what lies under the view.
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels. With the ratio set on the image, the drawing below still uses
    // the widget's logical coordinates.
    QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    const auto &theme = textThemeOf(this);
    for (int i = 0; i < int(m_cards.size()); ++i) {
        const auto &card = m_cards[std::size_t(i)];
        // The face is laid out at its full size and drawn scaled: its texts keep their lines.
        const CardFrame frame = cardFrame(i);
        const QRectF r = frame.full;
        p.save();
        p.translate(r.center());
        p.scale(frame.scale, frame.scale);
        p.translate(-r.center());
        p.setOpacity(card.opacity);
        const QColor kind = kindColour(card.item.kind, c);
        QPainterPath shape;
        // Half a pixel inwards, so the outline, 1 wide and centred on the path, stays within the
        // card.
        shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(shape, c.surface);
        p.setPen(QPen(kind, 1));
        p.drawPath(shape);
        qreal x = r.left() + 16;
        if (card.item.iconAsset) {
            paintSvg(p, *card.item.iconAsset, QRectF(x, r.center().y() - 12, 24, 24), kind);
            x += 40;
        }
        const qreal w = r.right() - 16 - x;
        const TextStyle title = theme.style(8);
        if (!card.item.title.isEmpty())
            paintText(p, QRectF(x, r.top() + 18, w, title.lineHeight),
                      {card.item.title, title, kind, Qt::AlignLeft, 1});
        // The title's line is left free even when the title is empty, so descriptions start at the
        // same height on each card.
        paintText(p,
                  QRectF(x, r.top() + 18 + title.lineHeight, w,
                         r.bottom() - r.top() - 36 - title.lineHeight),
                  {card.item.description.value_or(QString()), theme.style(10), c.textSecondary,
                   Qt::AlignLeft, 2});
        p.restore();
    }
    if (m_expanded) {
        // The column's top and bottom tenth fade out.
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(0.1, Qt::black);
        fade.setColorAt(0.9, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        // DestinationIn multiplies what the layer holds by the gradient's alpha; the black itself
        // is never seen. At a height of 180 the fade covers the first and last 18 pixels.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(rect(), fade);
    }
    // Painting on the layer has to end before the image is drawn onto the widget.
    p.end();
    QPainter(this).drawImage(0, 0, layer);
}

} // namespace kelvara::ui
