/*
 * Paints three small display widgets from texts and theme colours read at paint time. Each one
 * works out its size with the same paddings and text styles that its paintEvent() uses, so a
 * number changed in one place has to change in the other, or text gets cut off or leaves a gap.
 */
#include "ui_kit/controls/lists/info_tiles.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kelvara::ui {

IconTabLabel::IconTabLabel(QString iconAsset, QString label, bool selected, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(iconAsset))
    , m_label(std::move(label))
    , m_selected(selected)
{
}

QColor IconTabLabel::colour() const
{
    return m_selected ? appUiColorsOf(this).textPrimary : appUiColorsOf(this).textSecondary;
}

QSize IconTabLabel::sizeHint() const
{
    const auto text = measureText({m_label, appTextStylesOf(this).regular16, {}}, 1000);
    // Padding, icon, gap, text, padding: a text 50.2 px wide is rounded up to 51 and gives 107 by
    // 40. Rounding down could cut the single line short.
    return {12 + 24 + 8 + int(std::ceil(text.width())) + 12, 24 + 16};
}

void IconTabLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSvg(p, m_icon, QRectF(12, 0, 24, 24), colour());
    // The text starts at 12 + 24 + 8 = 44 and stops 12 before the right edge, hence 56. The lowest
    // 16 px of the hinted height stay empty.
    paintText(
        p, QRectF(44, 0, width() - 56, 24),
        {m_label, appTextStylesOf(this).regular16, colour(), Qt::AlignLeft | Qt::AlignVCenter, 1});
}

AccentInfoCard::AccentInfoCard(QColor accent, QString title, QString text, QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_title(std::move(title))
    , m_text(std::move(text))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Both texts can wrap, so the height depends on the width given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int AccentInfoCard::heightForWidth(int width) const
{
    // 32 is the padding on both sides, 20 the accent bar of 4 and its gap of 16: a card 360 wide
    // leaves 308 for text.
    const qreal w = width - 32 - 20;
    const auto &theme = textThemeOf(this);
    // A title 24 high and a text 48 high make 16 + 24 + 8 + 48 + 16 = 112.
    return int(16 + measureText({m_title, theme.style(8), {}}, w).height() + 8 +
               measureText({m_text, theme.style(10), {}}, w).height() + 16);
}

void AccentInfoCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &theme = textThemeOf(this);
    QPainterPath card;
    // The 1 px inset leaves room for the shadow, which is drawn first and 1 px lower, so the card
    // covers all but its edge.
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.fillPath(card.translated(0, 1), QColor(0, 0, 0, 0x24)); // the elevated card's shadow
    p.fillPath(card, appColorsOf(this).surface);
    const QRectF inner = QRectF(rect()).adjusted(16, 16, -16, -16);
    p.fillRect(QRectF(inner.left(), inner.top(), 4, inner.height()), m_accent);
    const qreal x = inner.left() + 20, w = inner.right() - x;
    // The title may take several lines, so the text below is placed by its measured height.
    const qreal th = measureText({m_title, theme.style(8), {}}, w).height();
    paintText(p, QRectF(x, inner.top(), w, th),
              {m_title, theme.style(8), appColorsOf(this).textPrimary});
    paintText(p, QRectF(x, inner.top() + th + 8, w, inner.bottom() - inner.top() - th - 8),
              {m_text, theme.style(10), appColorsOf(this).textSecondary});
}

HeaderTile::HeaderTile(QString heading, QString caption, QWidget *parent)
    : QWidget(parent)
    , m_heading(std::move(heading))
    , m_caption(std::move(caption))
{
}

QSize HeaderTile::sizeHint() const
{
    const auto &theme = textThemeOf(this);
    // One line each, matching the limit of 1 line in paintEvent(); longer texts do not add height.
    return {300, theme.style(9).lineHeight + theme.style(8).lineHeight};
}

void HeaderTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &theme = textThemeOf(this);
    const TextStyle caption = theme.style(9), heading = theme.style(8);
    paintText(p, QRectF(0, 0, width(), caption.lineHeight),
              {m_caption, caption, appColorsOf(this).textSecondary, Qt::AlignLeft, 1});
    // Starts right under the caption: line heights of 16 and 24 put the heading at 16 and end it
    // at 40.
    paintText(p, QRectF(0, caption.lineHeight, width(), heading.lineHeight),
              {m_heading, heading, appColorsOf(this).textPrimary, Qt::AlignLeft, 1});
}

} // namespace kelvara::ui
