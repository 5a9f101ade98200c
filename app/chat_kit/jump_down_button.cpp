/*
 * Paints a round arrow button by hand and reports a left click through the callback given at
 * construction. The badge text is kept as state: setBadge stores it and asks for a repaint, and
 * paintEvent draws the pill only while there is one.
 */
#include "chat_kit/jump_down_button.h"

#include "chat_kit/chat_scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kelvara::chat_kit {

JumpDownButton::JumpDownButton(std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
    , m_onPress(std::move(onPress))
{
    setObjectName(QStringLiteral("jumpDownButton"));
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

void JumpDownButton::setBadge(std::optional<QString> badge)
{
    if (badge == m_badge)
        return;
    m_badge = std::move(badge);
    update();
}

void JumpDownButton::paintEvent(QPaintEvent *)
{
    const auto *scope = ChatScope::of(this);
    // With no ChatScope found, the accent is the default theme's main colour.
    const QColor accent = scope ? scope->theme().mainColour : QColor(0xFFA23ADB);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(4, 8, 36, 36);
    painter.setPen(QPen(accent, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    QPainterPath arrow;
    const QPointF c = circle.center();
    arrow.moveTo(c + QPointF(0, -7));
    arrow.lineTo(c + QPointF(0, 7));
    arrow.moveTo(c + QPointF(-6, 1));
    arrow.lineTo(c + QPointF(0, 7));
    arrow.lineTo(c + QPointF(6, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    if (m_badge) {
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        // At least as wide as it is high, so a single digit sits in a full circle. A wide pill
        // grows to the left: text 22 wide gives 30, from 18 to the right edge at 48.
        const int width = std::max(18, QFontMetrics(font).horizontalAdvance(*m_badge) + 8);
        const QRectF pill(width > 24 ? 48 - width : 28, 0, width, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(pill, 9, 9);
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, *m_badge);
    }
}

void JumpDownButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the button does nothing, so a press can be taken back by dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onPress)
        m_onPress();
}

} // namespace kelvara::chat_kit
