/*
 * Draws a rounded card around one content widget. The size hint and the resize step clamp to the
 * same width range, so the height asked for matches the width the content gets.
 */
#include "ui_kit/dialogs/desktop_dialog_frame.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {
constexpr qreal kRadius = 16;
} // namespace

DesktopDialogFrame::DesktopDialogFrame(QWidget *content, QColor background, qreal elevation,
                                       QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_background(background)
{
    setObjectName(u"desktopDialogFrame"_s);
    m_content->setParent(this);
    // Elevation 24 gives a blur of 48 and a drop of 12; at zero or below no effect is installed.
    if (elevation > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(2 * elevation);
        shadow->setOffset(0, elevation / 2);
        shadow->setColor(QColor(0, 0, 0, 90));
        setGraphicsEffect(shadow);
    }
}

// The height is taken at the clamped width, as wrapped text grows taller when narrowed.
QSize DesktopDialogFrame::sizeHint() const
{
    const int width = std::clamp(m_content->sizeHint().width(), kMinContentWidth, kMaxContentWidth);
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                      : m_content->sizeHint().height();
    return {width, height};
}

// A frame 800 wide puts the content at x 100, 600 wide; the strips on either side show just the
// card's background.
void DesktopDialogFrame::resizeEvent(QResizeEvent *)
{
    const int width = std::clamp(this->width(), kMinContentWidth, kMaxContentWidth);
    m_content->setGeometry((this->width() - width) / 2, 0, width, height());
}

void DesktopDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

} // namespace kelvara::ui
