/*
 * Implements three hand-painted tab bars and a three-dot page indicator. Each tab bar finds the
 * tapped tab with the same tabRect that painting uses, selects it and then calls its tap callback;
 * calling setCurrent from code changes the selection without that callback. The underline bar and
 * the dots animate by blending from the previous state to the current one with a progress value
 * from 0 to 1, while the other two switch at once. Their finishAnimations methods jump straight to
 * the final state.
 */
#include "ui_kit/controls/lists/tab_bars.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace kelvara::ui {

namespace {
constexpr int kLineTabGap = 24;
qreal textWidth(const QString &text, const TextStyle &style)
{
    // Rounded up so that a label with a fractional width still fits its rectangle.
    return std::ceil(measureText({text, style, {}}, 10000).width());
}
} // namespace

UnderlineTabBar::UnderlineTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
                                 QWidget *parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_current(current)
    , m_onTap(std::move(onTap))
    , m_slide(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slide->setDuration(kSlideMs);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    // The target is recomputed on every tick, so a resize during the slide still ends under the
    // right tab. With three tabs in 348 px each is 100 wide, and sliding from tab 0 to tab 2
    // passes x = 124 halfway to 248.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const qreal t = v.toReal();
        const qreal w = tabWidth();
        m_indicatorX = m_fromX + (m_current * (w + kGap) - m_fromX) * t;
        m_indicatorW = m_fromW + (w - m_fromW) * t;
        m_labelT = t;
        update();
    });
}

qreal UnderlineTabBar::tabWidth() const
{
    const int n = int(m_tabs.size());
    if (n == 0)
        return 0;
    // The gaps are taken off before dividing, and the lower bound keeps a very narrow bar from
    // yielding negative widths.
    return std::max(0.0, (width() - (n - 1) * qreal(kGap)) / n);
}

QRect UnderlineTabBar::tabRect(int i) const
{
    const qreal w = tabWidth();
    // The 17 px left free are the 16 px space and the 1 px line that sizeHint adds below the text.
    return QRectF(i * (w + kGap), 0, w, height() - 17).toRect();
}

QRectF UnderlineTabBar::indicatorRect() const
{
    return {m_indicatorX, height() - 1.0, m_indicatorW, 1};
}

void UnderlineTabBar::setLabels(QStringList tabs)
{
    if (tabs == m_tabs)
        return;
    m_tabs = std::move(tabs);
    // A repaint is enough, since neither the size hint nor the equal tab widths depend on the
    // labels.
    update();
}

void UnderlineTabBar::setCurrent(int index)
{
    if (index == m_current)
        return;
    // The old tab is remembered so that its label can fade out while the new one fades in.
    m_previous = m_current;
    m_current = index;
    m_slide->stop();
    // Starting from the drawn position lets a change in mid-slide continue from there without a
    // jump. These fields must be set before start(), because the tick handler reads them.
    m_fromX = m_indicatorX;
    m_fromW = m_indicatorW;
    m_labelT = 0;
    m_slide->start();
}

void UnderlineTabBar::finishAnimations()
{
    // Stopping does not deliver the end value, so the final geometry and blend are written by
    // hand.
    m_slide->stop();
    m_indicatorX = m_current * (tabWidth() + kGap);
    m_indicatorW = tabWidth();
    m_labelT = 1;
    update();
}

void UnderlineTabBar::resizeEvent(QResizeEvent *)
{
    // The first resize also gives the indicator its initial place, which the constructor leaves at
    // zero width. A running slide is left to its own ticks.
    if (m_slide->state() != QAbstractAnimation::Running) {
        m_indicatorX = m_current * (tabWidth() + kGap);
        m_indicatorW = tabWidth();
    }
}

QSize UnderlineTabBar::sizeHint() const
{
    return {300, appTextStylesOf(this).medium18.lineHeight + 16 + 1};
}

QColor UnderlineTabBar::labelColour(int i) const
{
    const auto &c = appUiColorsOf(this);
    const QColor on = c.textPrimary, off = c.textTertiary;
    // At a blend of 0.25 the new tab is a quarter of the way to the active colour and the old one
    // a quarter of the way back. Before the first change m_previous is -1 and matches no tab.
    if (i == m_current)
        return lerpColor(off, on, m_labelT);
    if (i == m_previous)
        return lerpColor(on, off, m_labelT);
    return off;
}

void UnderlineTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        // The tap area reaches down over the space and the line, so clicks on the indicator count
        // too; the gaps between tabs do not react.
        if (tabRect(i).adjusted(0, 0, 0, 17).contains(event->position().toPoint())) {
            // Tapping the selected tab starts no slide, but the callback still runs.
            setCurrent(i);
            if (m_onTap)
                m_onTap(i);
            return;
        }
    }
}

void UnderlineTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    const auto style = appTextStylesOf(this).medium18;
    for (int i = 0; i < int(m_tabs.size()); ++i)
        paintText(p, tabRect(i), {m_tabs[i], style, labelColour(i), Qt::AlignCenter, 2});
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.textTertiary);
    // Drawn after the full-width line so that it covers the part under the selected tab.
    p.fillRect(indicatorRect(), c.textPrimary);
}

PageDotsIndicator::PageDotsIndicator(int current, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
    , m_previous(current)
    , m_anim(new QVariantAnimation(this))
{
    setFixedSize(72, 8);
    m_anim->setDuration(kAnimMs);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toReal();
        update();
    });
}

void PageDotsIndicator::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    // With the progress back at 0, any repaint before the first tick still shows the old
    // arrangement.
    m_t = 0;
    m_anim->start();
}

void PageDotsIndicator::finishAnimations()
{
    m_anim->stop();
    m_t = 1;
    update();
}

qreal PageDotsIndicator::dotWidth(int i) const
{
    const qreal target = i == m_current ? 16 : 8;
    const qreal before = i == m_previous ? 16 : 8;
    // A quarter of the way through, the new dot is 10 px wide and the old one 14. One grows as the
    // other shrinks, so the row keeps its total width.
    return before + (target - before) * m_t;
}

void PageDotsIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    qreal total = 0;
    for (int i = 0; i < 3; ++i)
        total += dotWidth(i) + 8;
    // Each dot counts 4 px of space on both sides: 32 px of dots and 24 of space make 56, so in 72
    // px the first dot starts at 12.
    qreal x = (width() - total) / 2 + 4;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const qreal w = dotWidth(i);
        // Maps the width back to 0..1, so the colour changes in step with the size.
        const qreal currentness = (w - 8) / 8;
        p.setBrush(lerpColor(c.slate, c.accentViolet, currentness));
        p.drawRoundedRect(QRectF(x, 0, w, 8), 4, 4);
        x += w + 8;
    }
}

PillTabBar::PillTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
                       QWidget *parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_current(current)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PillTabBar::setCurrent(int index)
{
    m_current = index;
    update();
}

QRect PillTabBar::tabRect(int i) const
{
    // At least 1, so an empty tab list does not divide by zero.
    const int n = std::max<int>(1, int(m_tabs.size()));
    // Each left edge comes from the full width and not from the previous tab, so rounding errors
    // do not add up along the bar.
    return QRectF(qreal(width()) * i / n, 0, qreal(width()) / n, height()).toRect();
}

QSize PillTabBar::sizeHint() const
{
    return {320, 44};
}

void PillTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < int(m_tabs.size()); ++i)
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrent(i);
            if (m_onTap)
                m_onTap(i);
            return;
        }
}

void PillTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const QRectF r = tabRect(i);
        if (i == m_current) {
            QPainterPath pill;
            pill.addRoundedRect(r, 12, 12);
            p.fillPath(pill, c.textPrimary);
        }
        paintText(p, r,
                  {m_tabs[i], appTextStylesOf(this).regular16,
                   i == m_current ? c.textInverse : c.textPrimary, Qt::AlignCenter, 1});
    }
}

LineTabBar::LineTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
                       QWidget *parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_current(current)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void LineTabBar::setLabels(QStringList tabs)
{
    m_tabs = std::move(tabs);
    // Unlike in the equal-width bars, the preferred width here follows from the labels, so the
    // layout has to be told.
    updateGeometry();
    update();
}

void LineTabBar::setCurrent(int index)
{
    m_current = index;
    update();
}

// Sums the widths and gaps of all earlier tabs, so the index must be valid: labels 40 and 60 px
// wide put the second tab at x = 64.
QRect LineTabBar::tabRect(int i) const
{
    const auto style = appTextStylesOf(this).regular16;
    qreal x = 0;
    for (int k = 0; k < i; ++k)
        x += textWidth(m_tabs[k], style) + kLineTabGap;
    return QRectF(x, 0, textWidth(m_tabs[i], style), height()).toRect();
}

QSize LineTabBar::sizeHint() const
{
    if (m_tabs.isEmpty())
        return {0, 40};
    const QRect last = tabRect(int(m_tabs.size()) - 1);
    // QRect::right() is the last pixel inside, hence the added 1: a tab at 64 that is 60 wide ends
    // at 123 and needs 124 px.
    return {last.right() + 1, 40};
}

void LineTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < int(m_tabs.size()); ++i)
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrent(i);
            if (m_onTap)
                m_onTap(i);
            return;
        }
}

void LineTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const auto &c = appUiColorsOf(this);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.outlineNeutral);
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const QRect r = tabRect(i);
        // The bottom pixel row is kept out of the text area because it belongs to the divider and
        // the underline.
        paintText(p, r.adjusted(0, 0, 0, -1),
                  {m_tabs[i], appTextStylesOf(this).regular16,
                   i == m_current ? c.textPrimary : c.textSecondary, Qt::AlignCenter, 1});
        if (i == m_current)
            p.fillRect(QRectF(r.left(), height() - 1, r.width(), 1), c.textPrimary);
    }
}

} // namespace kelvara::ui
