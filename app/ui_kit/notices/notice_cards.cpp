/*
 * Draws alert cards and banner notices, painting face and text by hand and using a child widget
 * for the close control. Sizes are worked out from measured text with the same paddings and gaps
 * that the paint code uses, so the two sides must be changed together. Scaling affects the
 * painter, not the layout: setPresentation() and setScale() leave the widget's size and line
 * breaks alone. A tap on the close control just passes the item to the callback; taking the card
 * away is up to the owner.
 */
#include "ui_kit/notices/notice_cards.h"

#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
constexpr int kPad = 24;
// A description that is set but empty counts as none. Measuring and painting both ask here, so
// they agree on whether the 8 pixel gap exists.
bool hasDescription(const AlertItem &a)
{
    return a.description && !a.description->isEmpty();
}

// Scales what is painted next about the widget's centre.
void scaleAboutCentre(QPainter &p, const QWidget &widget, qreal scale)
{
    const QPointF centre = QRectF(widget.rect()).center();
    // Painter transforms apply to points in reverse order: the centre goes to the origin, the
    // scale acts, and the centre goes back. At width 400 and scale 0.9 the left edge lands at (0 -
    // 200) * 0.9 + 200 = 20.
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
}
} // namespace

QColor alertAccentColor(NotificationKind kind, const QWidget *w)
{
    const auto &c = appUiColorsOf(w);
    switch (kind) {
    case NotificationKind::info:
        return c.textLink;
    case NotificationKind::warn:
        return c.textWarning;
    case NotificationKind::critical:
        return c.textError;
    case NotificationKind::success:
        return c.textSuccess;
    case NotificationKind::action:
        return c.accent;
    }
    // Reached only by a value outside the enum; it gets the info colour.
    return c.textLink;
}

AlertCard::AlertCard(AlertItem alert, std::function<void(const AlertItem &)> onRemove,
                     QWidget *parent)
    : QWidget(parent)
    , m_alert(std::move(alert))
{
    // Height follows from width, as the texts wrap: a layout has to ask heightForWidth() instead
    // of relying on one fixed hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The card paints its texts itself; assistive tools read them from here.
    setAccessibleName(m_alert.title.isEmpty() ? m_alert.description.value_or(QString())
                                              : m_alert.title);
    setAccessibleDescription(m_alert.title.isEmpty() ? QString()
                                                     : m_alert.description.value_or(QString()));
    // m_close stays null on a card that goes by itself. The other methods test the pointer both to
    // skip the control and to give its room to the text.
    if (!m_alert.autoDismiss) {
        m_close = new SvgIconButton(KelvaraIcons::icon_xmark.asset(), 20, {}, this);
        m_close->setObjectName(u"alertClose"_s);
        m_close->setTintFrom([](const QWidget *w) { return appUiColorsOf(w).textSecondary; });
        m_close->setOnTap([this, onRemove = std::move(onRemove)] {
            if (onRemove)
                onRemove(m_alert);
        });
    }
}

void AlertCard::setShown(bool shown)
{
    m_shown = shown;
    // The cross is a child widget, so the early return in paintEvent() does not hide it; it has to
    // be switched here.
    if (m_close)
        m_close->setVisible(shown);
    update();
}

void AlertCard::setPresentation(qreal scale, qreal opacity)
{
    if (qFuzzyCompare(scale, m_scale) && qFuzzyCompare(opacity, m_opacity))
        return;
    m_scale = scale;
    m_opacity = opacity;
    placeClose();
    update();
}

void AlertCard::placeClose()
{
    if (!m_close)
        return;
    // Where the cross lies on the scaled face; the control itself keeps its size.
    const QPointF centre = QRectF(rect()).center();
    const QPointF at(width() - 4 - kPad - 20, kPad);
    // Applies the painter's scaling to the cross's corner. At width 411 its unscaled x is 411 - 4
    // - 24 - 20 = 363; with scale 0.9 about the centre 205.5 it becomes 205.5 + 157.5 * 0.9 =
    // 347.25, rounded to 347.
    m_close->move((centre + (at - centre) * m_scale).toPoint());
}

qreal AlertCard::textWidth(int width) const
{
    // Takes off the face's side insets, the padding, the bar with its gap, and the cross with its
    // gap. A width of 411 leaves 335 for text, or 299 with a cross.
    return width - 8 - 2 * kPad - 4 - 16 - (m_close ? 36 : 0);
}

int AlertCard::heightForWidth(int width) const
{
    const auto &t = appTextStylesOf(this);
    const qreal w = textWidth(width);
    qreal text = 0;
    if (!m_alert.title.isEmpty())
        text += measureText({m_alert.title, t.medium16, {}}, w).height();
    if (hasDescription(m_alert))
        text +=
            8 + measureText({m_alert.description.value_or(QString()), t.regular16, {}}, w).height();
    // The cross sets a minimum height for a card with little text. A title 20 high and a
    // description 40 high make 20 + 8 + 40 = 68, and the card 68 + 48 + 8 = 124. Rounding up keeps
    // a fractional height from cutting into the last line.
    const qreal row = std::max(text, m_close ? 20.0 : 0.0);
    return int(std::ceil(row)) + 2 * kPad + 8;
}

void AlertCard::resizeEvent(QResizeEvent *)
{
    placeClose();
}

void AlertCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    scaleAboutCentre(p, *this, m_scale);
    const auto &c = appUiColorsOf(this);
    // The strip of 8 below the face, which heightForWidth() adds, leaves room for the shadow drawn
    // 2 lower.
    const QRectF card(4, 0, width() - 8, height() - 8);
    QPainterPath shape;
    shape.addRoundedRect(card, 20, 20);
    p.fillPath(shape.translated(0, 2), QColor(0, 0, 0, 0x1F));
    p.fillPath(shape, c.fillSecondary);
    if (!m_shown)
        return;
    const QRectF content = card.adjusted(kPad, kPad, -kPad, -kPad);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(content.left(), content.top(), 4, content.height()), 2, 2);
    p.fillPath(bar, alertAccentColor(m_alert.kind, this));
    const auto &t = appTextStylesOf(this);
    // The 20 is the bar's 4 plus a gap of 16, the same amounts textWidth() subtracts.
    const qreal x = content.left() + 20, w = textWidth(width());
    qreal y = content.top();
    if (!m_alert.title.isEmpty()) {
        const TextBlock title{m_alert.title, t.medium16, c.textPrimary};
        const qreal h = measureText(title, w).height();
        paintText(p, QRectF(x, y, w, h), title);
        y += h;
    }
    if (hasDescription(m_alert)) {
        y += 8;
        const TextBlock text{m_alert.description.value_or(QString()), t.regular16, c.textSecondary};
        paintText(p, QRectF(x, y, w, measureText(text, w).height()), text);
    }
}

NoticeCard::NoticeCard(NoticeItem notice, std::function<void(const NoticeItem &)> onRemove,
                       QWidget *parent)
    : QWidget(parent)
    , m_notice(std::move(notice))
{
    auto remove = [this, onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove(m_notice);
    };
    // Either branch sets m_close, so the rest of this class uses it without a null check.
    if (m_notice.closeLabel) {
        auto *button =
            new KitButton(KitButtonKind::app, *m_notice.closeLabel, KitButtonScale::middle, this);
        button->setOnTap(remove);
        m_close = button;
    } else {
        auto *cross = new SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, this);
        cross->setTintFrom([](const QWidget *w) { return appUiColorsOf(w).textPrimary; });
        cross->setOnTap(remove);
        m_close = cross;
    }
    m_close->setObjectName(u"noticeClose"_s);
    // No layout manages the control, and sizeHint() and paintEvent() read its width, so it needs
    // its size from the start.
    m_close->resize(m_close->sizeHint().isValid() ? m_close->sizeHint() : m_close->size());
}

qreal NoticeCard::leading() const
{
    return m_notice.iconAsset ? 24 + 16 : 0;
}

QSizeF NoticeCard::titleSize(qreal maxWidth) const
{
    return measureText({m_notice.title, appTextStylesOf(this).regular16, {}}, maxWidth);
}

QSize NoticeCard::sizeHint() const
{
    // With an icon and a close control 24 wide, the fixed part is 48 + 40 + 32 + 24 = 144. That
    // leaves the title 732 - 144 = 588 before it wraps, and a title 200 wide gives a card of 344.
    const qreal fixed = 2 * kPad + leading() + 32 + m_close->width();
    const QSizeF title = titleSize(kMaxWidth - fixed);
    const qreal h =
        std::max({title.height(), qreal(m_close->height()), m_notice.iconAsset ? 24.0 : 0.0});
    return {int(std::ceil(fixed + title.width())), int(std::ceil(h)) + 2 * kPad};
}

void NoticeCard::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    // The painter's scale does not reach a child widget, so a visible control would stand at full
    // size on a shrunken face.
    m_close->setVisible(m_scale >= 1);
    update();
}

void NoticeCard::resizeEvent(QResizeEvent *)
{
    m_close->move(width() - kPad - m_close->width(), (height() - m_close->height()) / 2);
}

void NoticeCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    scaleAboutCentre(p, *this, m_scale);
    const auto &c = appUiColorsOf(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(shape, c.fillSecondary);
    qreal x = kPad;
    if (m_notice.iconAsset) {
        paintSvg(p, *m_notice.iconAsset, QRectF(x, (height() - 24) / 2.0, 24, 24), c.textPrimary);
        x += 40;
    }
    // Subtracts the same parts as sizeHint(). Since the hint is rounded up, a card at its hinted
    // width has enough room for the title as measured there.
    const qreal w = width() - x - 32 - m_close->width() - kPad;
    const QSizeF title = titleSize(w);
    paintText(p, QRectF(x, (height() - title.height()) / 2, w, title.height()),
              {m_notice.title, appTextStylesOf(this).regular16, c.textPrimary});
}

} // namespace kelvara::ui
