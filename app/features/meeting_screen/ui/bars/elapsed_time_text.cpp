/*
 * Paints a running clock from the difference between the wall clock and a start instant. A ticker
 * that runs only while the widget is shown calls refresh(), which stores a changed text and asks
 * for a repaint and, when the text's length differs, a new layout as well. sizeHint() and
 * paintEvent() measure with the same font and digit advance, so the painted text fits the size
 * asked for.
 */
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"

#include "base/time/wall_clock.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QFont clockFont(const QWidget *widget)
{
    return ui::appTextStylesOf(widget).medium14.font(widget->font());
}

// Every digit takes the widest digit's advance, as tabular figures do.
qreal digitAdvance(const QFontMetricsF &metrics)
{
    qreal digit = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(d)));
    return digit;
}

} // namespace

ElapsedTimeText::ElapsedTimeText(std::optional<qint64> startSeconds, HoursShown hours,
                                 QWidget *parent)
    : QWidget(parent)
    , m_start(startSeconds)
    , m_hours(hours)
    , m_text(u"00:00"_s)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_ticker.setInterval(std::chrono::seconds(1));
    connect(&m_ticker, &DelayTimer::timeout, this, &ElapsedTimeText::refresh);
    if (m_start)
        refresh();
}

void ElapsedTimeText::refresh()
{
    if (!m_start)
        return;
    // The start is in seconds and the clock in milliseconds: a start of 1000 read at 1065400 gives
    // 65400 ms.
    const qint64 elapsedMs = wallClockMsSinceEpoch() - *m_start * 1000;
    const QString text = formatElapsed(std::chrono::milliseconds(elapsedMs), m_hours);
    if (text == m_text)
        return;
    // With equal digit advances the width follows the number of characters, so the layout is asked
    // again only when that changes.
    const bool wider = text.size() != m_text.size();
    m_text = text;
    if (wider)
        updateGeometry();
    update();
}

void ElapsedTimeText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_start)
        return;
    // The ticker stood still while hidden, so the text is brought up to date before the first
    // tick.
    refresh();
    m_ticker.start();
}

void ElapsedTimeText::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_ticker.stop();
}

QSize ElapsedTimeText::sizeHint() const
{
    const QFontMetricsF metrics(clockFont(this));
    const qreal digit = digitAdvance(metrics);
    qreal width = 0;
    for (QChar ch : m_text)
        width += ch.isDigit() ? digit : metrics.horizontalAdvance(ch);
    return {int(std::ceil(width)), int(std::ceil(metrics.height()))};
}

void ElapsedTimeText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = clockFont(this);
    painter.setFont(font);
    painter.setPen(ui::appUiColorsOf(this).textPrimary);
    const QFontMetricsF metrics(font);
    const qreal digit = digitAdvance(metrics);
    qreal x = 0;
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    for (QChar ch : m_text) {
        const qreal advance = ch.isDigit() ? digit : metrics.horizontalAdvance(ch);
        // A narrow digit is centred in its cell: 5 wide in an advance of 8, it starts 1.5 further
        // right.
        painter.drawText(QPointF(x + (advance - metrics.horizontalAdvance(ch)) / 2, baseline),
                         QString(ch));
        x += advance;
    }
}

} // namespace kelvara::room
