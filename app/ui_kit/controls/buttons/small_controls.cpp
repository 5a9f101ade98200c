#include "ui_kit/controls/buttons/small_controls.h"

#include "core/texts/texts_table.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

SvgIconButton *makeCloseIconButton(std::function<void()> closeTopRoute,
                                   std::optional<QColor> colour, QWidget *parent)
{
    auto *button = new SvgIconButton(KelvaraIcons::icon_xmark.asset(), 24, {}, parent);
    button->setTintFrom(
        [colour](const QWidget *w) { return colour.value_or(appUiColorsOf(w).textSecondary); });
    button->setOnTap(std::move(closeTopRoute));
    return button;
}

AppBackButton::AppBackButton(std::function<void()> onPressed, std::function<void()> popRoute,
                             int iconSize, QWidget *parent)
    : KitControl(parent)
    , m_iconSize(iconSize)
{
    onLanguageChange(this, [this] {
        updateGeometry();
        update();
    });
    setOnTap([onPressed = std::move(onPressed), popRoute = std::move(popRoute)] {
        if (onPressed)
            onPressed();
        if (popRoute)
            popRoute();
    });
}

QSize AppBackButton::sizeHint() const
{
    const auto text =
        measureText({textsOf<KitTexts>(this).back, appTextStylesOf(this).regular16, {}}, 1000);
    return {m_iconSize + 4 + int(std::ceil(text.width())),
            std::max(m_iconSize, int(text.height()))};
}

void AppBackButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = appUiColorsOf(this).textSecondary;
    paintSvg(p, u"assets/new_icons/size20/ic_chevron_left.svg"_s,
             QRectF(0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize), colour);
    paintText(p, QRectF(m_iconSize + 4, 0, width() - m_iconSize - 4, height()),
              {textsOf<KitTexts>(this).back, appTextStylesOf(this).regular16, colour,
               Qt::AlignLeft | Qt::AlignVCenter, 1});
}

namespace {
// The badge's label, a sibling drawn above the child.
class BadgeMark final : public QWidget {
public:
    BadgeMark(QString label, QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setLabel(QString label)
    {
        m_label = std::move(label);
        update();
    }
    int preferredWidth() const
    {
        return std::max(
            20, int(std::ceil(
                    measureText({m_label, appTextStylesOf(this).medium12, {}}, 200).width())) +
                    4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &c = appUiColorsOf(this);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(pill, c.iconAccent);
        paintText(p, QRectF(rect()).adjusted(2, 2, -2, -2),
                  {m_label, appTextStylesOf(this).medium12, c.fixedLight, Qt::AlignCenter, 1});
    }

private:
    QString m_label;
};
} // namespace

LabelBadge::LabelBadge(QWidget *child, QString label, bool visible, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_label(std::move(label))
    , m_visible(visible)
{
    m_child->setParent(this);
    setMinimumSize(m_child->sizeHint().expandedTo(m_child->minimumSize()));
    m_mark = new BadgeMark(m_label, this);
    m_mark->setVisible(m_visible);
}

void LabelBadge::setBadgeVisible(bool visible)
{
    m_visible = visible;
    m_mark->setVisible(visible);
}

void LabelBadge::setLabel(QString label)
{
    m_label = std::move(label);
    static_cast<BadgeMark *>(m_mark)->setLabel(m_label);
    m_mark->setGeometry(badgeRect().translated(0, 4));
}

QRect LabelBadge::badgeRect() const
{
    const int w = static_cast<BadgeMark *>(m_mark)->preferredWidth();
    return {width() - w * 3 / 4, -4, w, 20};
}

void LabelBadge::resizeEvent(QResizeEvent *)
{
    m_child->setGeometry(rect());
    m_mark->setGeometry(badgeRect().translated(0, 4));
    m_mark->raise();
}

SessionRoomsHeaderAction::SessionRoomsHeaderAction(bool pointsLeft, QWidget *parent)
    : KitControl(parent)
    , m_left(pointsLeft)
{
    setFixedSize(40 + 48, 40 + 48); // room for the 24 px shadow
    setCursor(Qt::PointingHandCursor);
}

QColor SessionRoomsHeaderAction::fillColour() const
{
    const auto &c = appUiColorsOf(this);
    return states().hovered ? c.hintBackground : c.fieldFill;
}

void SessionRoomsHeaderAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    const bool hovered = states().hovered;
    const QRectF circle(24, 24, 40, 40);
    if (hovered) {
        for (int r = 24; r > 0; r -= 4) {
            QColor shadow = QColor::fromRgba(0x14666666);
            shadow.setAlphaF(float(shadow.alphaF() * (1.0 - r / 24.0)));
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(circle.adjusted(-r / 2.0, -r / 2.0, r / 2.0, r / 2.0));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour());
    p.drawEllipse(circle);
    paintSvg(p,
             m_left ? u"assets/new_icons/size24/ic_chevron_left.svg"_s
                    : u"assets/new_icons/size24/ic_chevron_right.svg"_s,
             circle.adjusted(8, 8, -8, -8), hovered ? c.textInverse : c.textPrimary);
}

GridPageDots::GridPageDots(int pageCount, QWidget *parent)
    : QWidget(parent)
    , m_count(pageCount)
{
}

void GridPageDots::setPosition(qreal page)
{
    m_position = page;
    update();
}

QSize GridPageDots::sizeHint() const
{
    return {std::max(0, m_count * 16 - 8), 8};
}

void GridPageDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_count; ++i) {
        // The dot under the current position takes the primary colour, blending while it moves.
        const qreal nearness = std::clamp(1 - std::abs(m_position - i), 0.0, 1.0);
        p.setBrush(lerpColor(c.textSecondary, c.textPrimary, nearness));
        p.drawRoundedRect(QRectF(i * 16, 0, 8, 8), 4, 4);
    }
}

RemovableChip::RemovableChip(QString label, bool selected, std::optional<IconGlyph> trailing,
                             QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_trailing(trailing)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor RemovableChip::fillColour() const
{
    const auto &c = appUiColorsOf(this);
    const auto s = states();
    if (m_selected)
        return c.fillSecondary;
    if (s.hovered || s.disabled)
        return c.fieldFill;
    return c.surface;
}

QColor RemovableChip::labelColour() const
{
    const auto &c = appUiColorsOf(this);
    return states().disabled ? c.iconDisabled : c.textPrimary;
}

QSize RemovableChip::sizeHint() const
{
    const auto text = measureText({m_label, appTextStylesOf(this).regular14, {}}, 1000);
    return {32 + int(std::ceil(text.width())) + (m_trailing ? 6 + 16 : 0), 36};
}

void RemovableChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    p.fillPath(shape, fillColour());
    p.setPen(QPen(c.outlineNeutral, 1));
    p.drawPath(shape);
    const qreal textRight = width() - 16 - (m_trailing ? 22 : 0);
    paintText(p, QRectF(16, 8, textRight - 16, 20),
              {m_label, appTextStylesOf(this).regular14, labelColour(), Qt::AlignCenter, 1});
    if (m_trailing)
        paintSvg(p, m_trailing->asset(), QRectF(width() - 16 - 16, 10, 16, 16), labelColour());
}

CounterChip::CounterChip(QString text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CounterChip::setText(QString text)
{
    m_text = std::move(text);
    update();
}

qreal CounterChip::tabularWidth() const
{
    // Digits share one advance (the widest), as tabular figures do.
    const QFontMetricsF m(appTextStylesOf(this).regular14.font());
    qreal digit = 0;
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
        digit = std::max(digit, m.horizontalAdvance(d));
    qreal w = 0;
    for (QChar ch : m_text)
        w += ch.isDigit() ? digit : m.horizontalAdvance(ch);
    return std::ceil(w);
}

QSize CounterChip::sizeHint() const
{
    return {24 + int(tabularWidth()), 36};
}

void CounterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(shape, c.fillSecondary);
    const TextStyle style = appTextStylesOf(this).regular14;
    const QFont font = style.font();
    const QFontMetricsF m(font);
    qreal digit = 0;
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
        digit = std::max(digit, m.horizontalAdvance(d));
    p.setFont(font);
    p.setPen(c.textPrimary);
    qreal x = 12;
    const qreal baseline = 8 + (style.lineHeight - m.height()) / 2 + m.ascent();
    for (QChar ch : m_text) {
        const qreal advance = ch.isDigit() ? digit : m.horizontalAdvance(ch);
        p.drawText(QPointF(x + (advance - m.horizontalAdvance(ch)) / 2, baseline), QString(ch));
        x += advance;
    }
}

} // namespace kelvara::ui
