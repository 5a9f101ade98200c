/*
 * Presents content as a card along the window's lower edge. The sheet itself fills the whole veil,
 * and resizing places the content and cuts the mask that the veil tests taps against.
 */
#include "ui_kit/dialogs/bottom_sheet.h"

#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvara::ui {

BottomSheet::BottomSheet(QWidget *content)
    : m_content(content)
{
    setObjectName(QStringLiteral("bottomSheet"));
    content->setParent(this);
}

// On a sheet 800 high, content wanting 300 gets a card from y 500 to the bottom; content wanting
// 900 is held to 736 and starts at y 64.
QRect BottomSheet::cardRect() const
{
    // Wrapped text is as high as the sheet's width makes it.
    const int wanted = m_content->hasHeightForWidth() ? m_content->heightForWidth(width())
                                                      : m_content->sizeHint().height();
    const int height = qMin(wanted, this->height() - kTopGap);
    return {0, this->height() - height, width(), height};
}

void BottomSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect card = cardRect();
    m_content->setGeometry(card);
    // Only the card stops taps: the veil above it dismisses.
    setMask(QRegion(card));
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    QPainterPath shape;
    // The shape runs kRadius past the card, so its lower rounded corners fall below the widget's
    // edge and are clipped, leaving the bottom square.
    shape.addRoundedRect(card.adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    painter.fillPath(shape, appUiColorsOf(this).backgroundRaised);
}

DialogVeil *showBottomSheet(QWidget *context, QWidget *content, std::function<void()> dismissed,
                            AdaptiveModalOptions options)
{
    return DialogVeil::show(
        context->window(), new BottomSheet(content), std::move(dismissed),
        {.shade = options.transparentBarrier ? DialogVeil::Shade::clear : DialogVeil::Shade::dim,
         .dismissOnOutsideTap = options.dismissible,
         .fill = true});
}

} // namespace kelvara::ui
