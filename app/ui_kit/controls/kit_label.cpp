#include "ui_kit/controls/kit_label.h"

#include "ui_kit/painting/kit_painting.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace kelvara::ui {

namespace {

bool breaksLines(const QString &text)
{
    return text.contains(u'\n') || text.contains(QChar::LineSeparator);
}

} // namespace

KitLabel::KitLabel(QString text, StyleOf style, ColourOf colour, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_style(std::move(style))
    , m_colour(std::move(colour))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KitLabel::setText(QString text)
{
    if (text == m_text)
        return;
    // A count changing every frame must not lay its whole page out again: the layout is asked
    // only when what it reads of the label changes, its height at its width and its size hint.
    // A fixed or ignored width leaves the hint one line high while no line breaks.
    const bool widthIgnored =
        sizePolicy().horizontalPolicy() == QSizePolicy::Ignored || minimumWidth() == maximumWidth();
    const bool hintCounts = !widthIgnored || breaksLines(m_text) || breaksLines(text);
    const auto extent = [&] {
        return std::pair(heightForWidth(width()), hintCounts ? sizeHint() : QSize());
    };
    // A hidden label may not be laid out yet.
    const bool shown = isVisible();
    const auto before = shown ? extent() : std::pair(0, QSize());
    m_text = std::move(text);
    if (!shown || extent() != before)
        updateGeometry();
    update();
}

void KitLabel::setColour(ColourOf colour)
{
    m_colour = std::move(colour);
    update();
}
void KitLabel::setMaxLines(int lines)
{
    m_maxLines = lines;
    updateGeometry();
}
void KitLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize KitLabel::sizeHint() const
{
    const QSizeF s = measureText({m_text, style(), {}, {}, m_maxLines}, 100000);
    return {int(std::ceil(s.width())), int(s.height())};
}

QSize KitLabel::minimumSizeHint() const
{
    return {m_maxLines == 1 ? 16 : 0, style().lineHeight};
}

int KitLabel::heightForWidth(int width) const
{
    return int(measureText({m_text, style(), {}, {}, m_maxLines}, std::max(1, width)).height());
}

void KitLabel::paintEvent(QPaintEvent *)
{
    const TextStyle shownStyle = style();
    const QColor shownColour = colour();
    const QPixmap &picture = m_look.pictureOf(
        *this, {m_text, shownColour, m_alignment, m_maxLines, shownStyle}, [&](QPainter &text) {
            paintText(text, rect(), {m_text, shownStyle, shownColour, m_alignment, m_maxLines});
        });
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

} // namespace kelvara::ui
