/*
 * Paints a navigation card from one Content value: background, optional icons at the sides and two
 * lines of text between them. setContent replaces that value as a whole, and colours, size hint
 * and painting are all derived from it. The hover state comes from KitControl and matters only for
 * an unselected card.
 */
#include "ui_kit/controls/lists/navigation_list_item.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvara::ui {
namespace {

// Used by both sizeHint and paintEvent, so that the width asked for matches the width drawn.
constexpr int kPadding = 16;
constexpr int kIcon = 24;
constexpr int kGap = 16;
constexpr int kRadius = 16;

} // namespace

NavigationListItem::NavigationListItem(Content content, QWidget *parent)
    : KitControl(parent)
    , m_content(std::move(content))
{
    setMinimumSize(kMinWidth, kHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NavigationListItem::setContent(Content content)
{
    // Equal content returns early and costs neither a layout pass nor a repaint. Otherwise the
    // layout is told as well, because texts and icons change the width hint.
    if (content == m_content)
        return;
    m_content = std::move(content);
    updateGeometry();
    update();
}

QColor NavigationListItem::fillColour() const
{
    const AppUiColors &colours = appUiColorsOf(this);
    // Selection is tested first, so hovering does not alter a selected card.
    if (m_content.selected)
        return colours.fillInverse;
    return states().hovered ? colours.fillSecondary : colours.fieldFill;
}

QColor NavigationListItem::subtitleColour() const
{
    const AppUiColors &colours = appUiColorsOf(this);
    return m_content.selected ? colours.textInverse : colours.textSecondary;
}

QSize NavigationListItem::sizeHint() const
{
    const AppTextStyles &styles = appTextStylesOf(this);
    // The huge width leaves both texts unrestricted, and the wider one counts. A text of 120.3 px
    // with one icon gives 32 + 40 + 121 = 193, above the minimum of 176.
    const qreal text =
        std::max(measureText({m_content.title, styles.medium16, {}, {}, 1}, 1e6).width(),
                 measureText({m_content.subtitle, styles.regular14, {}, {}, 1}, 1e6).width());
    const int icons =
        (m_content.leadingAsset ? kIcon + kGap : 0) + (m_content.trailingAsset ? kIcon + kGap : 0);
    return {std::max(kMinWidth, 2 * kPadding + icons + int(std::ceil(text))), kHeight};
}

void NavigationListItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(shape, fillColour());
    const AppUiColors &colours = appUiColorsOf(this);
    const QColor primary = m_content.selected ? colours.textInverse : colours.textPrimary;
    // The two edges close in on the text: each icon present moves its side by 40 px.
    qreal left = kPadding;
    qreal right = width() - kPadding;
    const qreal iconTop = (height() - kIcon) / 2.0;
    if (m_content.leadingAsset) {
        paintSvg(p, *m_content.leadingAsset, QRectF(left, iconTop, kIcon, kIcon), primary);
        left += kIcon + kGap;
    }
    if (m_content.trailingAsset) {
        paintSvg(p, *m_content.trailingAsset, QRectF(right - kIcon, iconTop, kIcon, kIcon),
                 primary);
        right -= kIcon + kGap;
    }
    const AppTextStyles &styles = appTextStylesOf(this);
    const TextBlock title{m_content.title, styles.medium16, primary, Qt::AlignLeft | Qt::AlignTop,
                          1};
    const TextBlock subtitle{m_content.subtitle, styles.regular14, subtitleColour(),
                             Qt::AlignLeft | Qt::AlignTop, 1};
    const qreal width = std::max<qreal>(0, right - left);
    const qreal titleHeight = measureText(title, width).height();
    const qreal subtitleHeight = measureText(subtitle, width).height();
    // Centres title, 4 px gap and subtitle as one block. With heights of 24 and 20 in an 84 px
    // card, it starts at (84 - 24 - 4 - 20) / 2 = 18.
    const qreal top = (height() - titleHeight - 4 - subtitleHeight) / 2;
    paintText(p, QRectF(left, top, width, titleHeight), title);
    paintText(p, QRectF(left, top + titleHeight + 4, width, subtitleHeight), subtitle);
}

} // namespace kelvara::ui
