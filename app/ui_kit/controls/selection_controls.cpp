#include "ui_kit/controls/selection_controls.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace kelvara::ui {

namespace {
QVariantAnimation *makeAnimation(QObject *owner, int ms, std::function<void(qreal)> step)
{
    auto *a = new QVariantAnimation(owner);
    a->setDuration(ms);
    QObject::connect(a, &QVariantAnimation::valueChanged, owner,
                     [step = std::move(step)](const QVariant &v) { step(v.toReal()); });
    return a;
}
struct DotLook {
    QRgb ring;
    QRgb fill;
    qreal ringWidth;
    qreal dpr;
    bool operator==(const DotLook &) const = default;
    friend size_t qHash(const DotLook &l, size_t seed = 0)
    {
        return qHashMulti(seed, l.ring, l.fill, l.ringWidth, l.dpr);
    }
};

void paintDot(QPainter &p, const QColor &ring, const QColor &fill, qreal ringWidth)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(QRectF(0, 0, 24, 24));
    p.setBrush(fill);
    p.drawEllipse(QRectF(ringWidth, ringWidth, 24 - 2 * ringWidth, 24 - 2 * ringWidth));
}

// A dot at rest is copied from a picture drawn once per look: a page shows many, and
// antialiased ellipses cost more to fill than to copy.
const QPixmap &restingDot(const QColor &ring, const QColor &fill, qreal ringWidth, qreal dpr)
{
    static QHash<DotLook, QPixmap> drawn;
    const DotLook look{ring.rgba(), fill.rgba(), ringWidth, dpr};
    if (const auto it = drawn.constFind(look); it != drawn.cend())
        return *it;
    if (drawn.size() > 64) // themes come and go; keep only the recent looks
        drawn.clear();
    QPixmap picture(QSize(24, 24) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    paintDot(p, ring, fill, ringWidth);
    return *drawn.insert(look, picture);
}

void run(QVariantAnimation *a, qreal from, qreal to)
{
    a->stop();
    a->setStartValue(from);
    a->setEndValue(to);
    a->start();
}
} // namespace

AppSwitch::AppSwitch(bool value, QWidget *parent)
    : KitControl(parent)
    , m_value(value)
    , m_thumb(value ? 1 : 0)
{
    setFixedSize(52, 32);
    refreshCursor(); // the base constructor only knows its own idle cursor
    m_slide = makeAnimation(this, kSlideMs, [this](qreal v) {
        m_thumb = v;
        m_trackT = m_value ? v : 1 - v;
        update();
    });
    m_fade = makeAnimation(this, kFadeMs, [this](qreal v) {
        m_spinnerFade = v;
        update();
    });
}

void AppSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
    if (m_onChanged)
        setOnTap([this] { m_onChanged(!m_value); });
    else
        setOnTap({});
}

void AppSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_trackFrom = trackColor();
    m_value = value;
    m_trackTo = trackColor();
    m_trackT = 0;
    run(m_slide, m_thumb, value ? 1.0 : 0.0);
}

void AppSwitch::setLoading(bool loading)
{
    setBusy(loading);
    run(m_fade, m_spinnerFade, loading ? 1.0 : 0.0);
}

void AppSwitch::finishAnimations()
{
    m_slide->stop();
    m_fade->stop();
    m_thumb = m_value ? 1 : 0;
    m_trackT = 1;
    m_spinnerFade = busy() ? 1 : 0;
    update();
}

QColor AppSwitch::trackColor() const
{
    const auto &c = appUiColorsOf(this);
    const QColor target = !m_onChanged ? c.textDisabled : m_value ? c.fillStrong : c.fillSecondary;
    if (m_trackT >= 1 || !m_trackFrom.isValid())
        return target;
    return lerpColor(m_trackFrom, target, m_trackT);
}

QPainterPath AppSwitch::focusRingShape() const
{
    return focusRingRect(QRectF(0, 0, 52, 32), 16);
}

void AppSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    if (m_spinnerFade < 1) {
        p.setOpacity(1 - m_spinnerFade);
        QPainterPath track;
        track.addRoundedRect(QRectF(0, 0, 52, 32), 16, 16);
        p.fillPath(track, trackColor());
        const QRectF thumb(2 + m_thumb * 20, 2, 28, 28);
        p.setBrush(c.fixedLight);
        p.setPen(Qt::NoPen);
        p.drawEllipse(thumb);
        if (!m_onChanged)
            paintSvg(p, KelvaraIcons::lock.asset(),
                     QRectF(thumb.center() - QPointF(5, 5), QSizeF(10, 10)), c.textDisabled);
    }
    if (m_spinnerFade > 0) {
        p.setOpacity(m_spinnerFade);
        QPen pen(c.textSecondary, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(17 + 1.25, 7 + 1.25, 15.5, 15.5), 90 * 16, -270 * 16);
    }
}

namespace {
// The toolkit switch's own sizes, scaled to 90 %.
constexpr qreal kScale = 0.9;
constexpr qreal kTrackWidth = 33 * kScale, kTrackHeight = 14 * kScale, kThumb = 20 * kScale;
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}
} // namespace

StandardSwitch::StandardSwitch(bool value, QWidget *parent)
    : KitControl(parent)
    , m_value(value)
    , m_thumb(value ? 1 : 0)
{
    setFixedSize(int(std::ceil(kTrackWidth + kThumb - kTrackHeight)) + 2, 24);
    m_slide = makeAnimation(this, kSlideMs, [this](qreal v) {
        m_thumb = v;
        update();
    });
}

void StandardSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
    if (m_onChanged)
        setOnTap([this] { m_onChanged(!m_value); });
    else
        setOnTap({});
}

void StandardSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    run(m_slide, m_thumb, value ? 1.0 : 0.0);
}

void StandardSwitch::finishAnimations()
{
    m_slide->stop();
    m_thumb = m_value ? 1 : 0;
    update();
}

QColor StandardSwitch::thumbColor() const
{
    const bool dark = isDarkTheme(this);
    if (!m_onChanged)
        return dark ? QColor(0x42, 0x42, 0x42) : QColor(0xBD, 0xBD, 0xBD);
    if (m_value)
        return appColorsOf(this).accentViolet;
    return dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0xFA, 0xFA, 0xFA);
}

QColor StandardSwitch::trackColor() const
{
    const bool dark = isDarkTheme(this);
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    if (!m_onChanged)
        return withAlpha(ink, dark ? 0.10 : 0.12);
    if (m_value)
        return withAlpha(appColorsOf(this).accentViolet, 0.5);
    return withAlpha(ink, dark ? 0.30 : 0.38);
}

QRectF StandardSwitch::thumbRect() const
{
    const qreal travel = width() - 2 - kThumb;
    return {1 + m_thumb * travel, (height() - kThumb) / 2, kThumb, kThumb};
}

void StandardSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track((width() - kTrackWidth) / 2, (height() - kTrackHeight) / 2, kTrackWidth,
                       kTrackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor());
    p.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    // A soft shadow under the thumb, as the toolkit draws it.
    p.setBrush(QColor(0, 0, 0, 0x33));
    p.drawEllipse(thumbRect().translated(0, 1));
    p.setBrush(thumbColor());
    p.drawEllipse(thumbRect());
}

RadioDot::RadioDot(bool selected, QWidget *parent)
    : KitControl(parent)
    , m_selected(selected)
    , m_t(selected ? 1 : 0)
{
    setFixedSize(24, 24);
    m_anim = makeAnimation(this, kAnimMs, [this](qreal v) {
        m_t = v;
        update();
    });
}

void RadioDot::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    run(m_anim, m_t, selected ? 1.0 : 0.0);
}

void RadioDot::finishAnimations()
{
    m_anim->stop();
    m_t = m_selected ? 1 : 0;
    update();
}

qreal RadioDot::ringWidth() const
{
    return 1 + 5 * m_t;
}
QColor RadioDot::fillColor() const
{
    const auto &c = appColorsOf(this);
    return lerpColor(c.inputFill, c.white, m_t);
}

QPainterPath RadioDot::focusRingShape() const
{
    return focusRingRect(QRectF(0, 0, 24, 24), 12);
}

void RadioDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const auto &c = appColorsOf(this);
    const QColor ring = lerpColor(c.border, c.accentViolet, m_t);
    if (m_anim->state() == QAbstractAnimation::Running)
        paintDot(p, ring, fillColor(), ringWidth());
    else
        p.drawPixmap(0, 0, restingDot(ring, fillColor(), ringWidth(), devicePixelRatioF()));
}

RadioOptionRow::RadioOptionRow(bool selected, QString label, QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_dot(new RadioDot(selected, this))
{
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents); // the row takes the taps
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RadioOptionRow::setSelected(bool selected)
{
    m_dot->setSelected(selected);
}

QRectF RadioOptionRow::labelRect() const
{
    return {36, 15, std::max(0, width() - 36) * 1.0, height() - 30.0};
}

int RadioOptionRow::heightForWidth(int width) const
{
    const auto text =
        measureText({m_label, brandTextStylesOf(this).brandRegular16, {}}, std::max(1, width - 36));
    return 30 + std::max(24, int(std::ceil(text.height())));
}

QSize RadioOptionRow::sizeHint() const
{
    const auto text = measureText({m_label, brandTextStylesOf(this).brandRegular16, {}}, 10000);
    return {36 + int(std::ceil(text.width())), heightForWidth(36 + int(std::ceil(text.width())))};
}

void RadioOptionRow::resizeEvent(QResizeEvent *)
{
    m_dot->move(0, (height() - 24) / 2);
}

void RadioOptionRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    const auto s = states();
    if (tappable() && (s.hovered || s.pressed)) {
        QPainterPath ripple;
        ripple.addRoundedRect(QRectF(rect()), 8, 8);
        QColor ink = c.textPrimary;
        ink.setAlphaF(s.pressed ? 0.1f : 0.04f);
        p.fillPath(ripple, ink);
    }
    paintText(p, labelRect(),
              {m_label, brandTextStylesOf(this).brandRegular16, c.textPrimary,
               Qt::AlignLeft | Qt::AlignVCenter});
}

LabeledRadio::LabeledRadio(std::optional<QString> value, std::optional<QString> group,
                           bool selected, QString label, QWidget *parent)
    : KitControl(parent)
    , m_value(std::move(value))
    , m_group(std::move(group))
    , m_selected(selected)
    , m_label(std::move(label))
{
    setCursor(Qt::PointingHandCursor);
}

void LabeledRadio::setOnChanged(std::function<void(std::optional<QString>)> onChanged)
{
    m_onChanged = std::move(onChanged);
    setOnTap(m_onChanged ? std::function<void()>([] {}) : std::function<void()>());
    setCursor(Qt::PointingHandCursor);
}

bool LabeledRadio::isSelected() const
{
    if (m_value && m_group)
        return *m_value == *m_group;
    return m_selected;
}

QColor LabeledRadio::radioColor() const
{
    const auto &c = appUiColorsOf(this);
    const auto s = states();
    return s.disabled ? c.textDisabled : s.hovered ? c.textSecondary : c.textPrimary;
}

QRect LabeledRadio::radioRect() const
{
    return {0, 0, 20, 20};
}

QSize LabeledRadio::rowSize() const
{
    if (m_label.isEmpty())
        return {20, 20};
    const auto text = measureText({m_label, appTextStylesOf(this).regular14, {}}, 400);
    return {28 + int(std::ceil(text.width())), std::max(20, int(std::ceil(text.height())))};
}

QSize LabeledRadio::sizeHint() const
{
    const QSize row = rowSize();
    if (!m_hint)
        return row;
    const QSize hint = m_hint->sizeHint().expandedTo(m_hint->minimumSize());
    return {row.width() + 12 + hint.width(), std::max(row.height(), hint.height())};
}

void LabeledRadio::setHint(QWidget *hint)
{
    delete m_hint;
    m_hint = hint;
    if (m_hint) {
        m_hint->setParent(this);
        m_hint->show();
    }
    updateGeometry();
    resizeEvent(nullptr);
}

void LabeledRadio::resizeEvent(QResizeEvent *)
{
    if (!m_hint)
        return;
    const QSize hint = m_hint->sizeHint().expandedTo(m_hint->minimumSize());
    m_hint->setGeometry(rowSize().width() + 12, (height() - hint.height()) / 2, hint.width(),
                        hint.height());
}

void LabeledRadio::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onRadio = radioRect().contains(event->position().toPoint());
    KitControl::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    if (!m_onChanged || !rect().contains(at) || (m_hint && m_hint->geometry().contains(at)))
        return;
    // The radio reports its effective value (true in flag mode); the row the value as given.
    if (onRadio)
        m_onChanged(m_value ? m_value : std::optional<QString>(QStringLiteral("true")));
    else
        m_onChanged(m_value);
}

void LabeledRadio::keyPressEvent(QKeyEvent *event)
{
    // Space selects, as a tap on the radio does.
    if (event->key() == Qt::Key_Space && m_onChanged)
        m_onChanged(m_value ? m_value : std::optional<QString>(QStringLiteral("true")));
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->ignore(); // Enter belongs to the form's default button
    else
        KitControl::keyPressEvent(event);
}

void LabeledRadio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = radioColor();
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    if (isSelected()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(6, 6, 8, 8));
    }
    if (!m_label.isEmpty())
        paintText(
            p,
            QRectF(28, 0, (m_hint ? std::min(width(), rowSize().width()) : width()) - 28, height()),
            {m_label, appTextStylesOf(this).regular14, appUiColorsOf(this).textPrimary});
}

LabeledCheckbox::LabeledCheckbox(std::optional<bool> value, QString label, QWidget *parent)
    : KitControl(parent)
    , m_value(value)
    , m_label(std::move(label))
{
    setCursor(Qt::PointingHandCursor);
}

void LabeledCheckbox::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
    setOnTap(m_onChanged ? std::function<void()>([] {}) : std::function<void()>());
    setCursor(Qt::PointingHandCursor);
}

void LabeledCheckbox::setValue(std::optional<bool> value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

QColor LabeledCheckbox::borderColor() const
{
    const auto &c = appUiColorsOf(this);
    return states().hovered ? c.textSecondary : c.textPrimary;
}

std::optional<QColor> LabeledCheckbox::fillColor() const
{
    if (!m_value.value_or(false))
        return std::nullopt;
    const auto &c = appUiColorsOf(this);
    const auto s = states();
    return s.disabled ? c.textDisabled : s.hovered ? c.textSecondary : c.textPrimary;
}

QSize LabeledCheckbox::sizeHint() const
{
    int w = 24, h = 24;
    if (!m_label.isEmpty()) {
        const auto text = measureText({m_label, appTextStylesOf(this).regular16, {}}, 600);
        w += 8 + int(text.width());
        h = std::max(h, int(text.height()) + 4);
    }
    return {w, h};
}

void LabeledCheckbox::activate() {} // taps are handled where they land, below

void LabeledCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    KitControl::mouseReleaseEvent(event);
    if (!m_onChanged || !rect().contains(event->position().toPoint()))
        return;
    if (boxRect().contains(event->position().toPoint()))
        m_onChanged(!m_value.value_or(false)); // the box: true when false, false otherwise
    else if (m_value)
        m_onChanged(!*m_value); // label or padding: only with a value
}

void LabeledCheckbox::keyPressEvent(QKeyEvent *event)
{
    // Space toggles, as a click on the box does.
    if (event->key() == Qt::Key_Space && m_onChanged)
        m_onChanged(!m_value.value_or(false));
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->ignore(); // Enter belongs to the form's default button
    else
        KitControl::keyPressEvent(event);
}

QPainterPath LabeledCheckbox::focusRingShape() const
{
    return focusRingRect(QRectF(boxRect()).adjusted(-2, -2, 2, 2), 7);
}

void LabeledCheckbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(boxRect()).adjusted(1, 1, -1, -1);
    const auto fill = fillColor();
    const QColor border = fill ? *fill : borderColor();
    p.setPen(QPen(border, 2));
    p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(box, 6, 6);
    if (fill) {
        QPen mark(appUiColorsOf(this).textInverse, 2);
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        p.setPen(mark);
        const QPointF o = box.topLeft();
        p.drawPolyline(
            QPolygonF{o + QPointF(4.5, 9.5), o + QPointF(7.5, 12.5), o + QPointF(13.5, 5.5)});
    }
    if (!m_label.isEmpty())
        paintText(p, QRectF(30, 0, width() - 32, height()),
                  {m_label, appTextStylesOf(this).regular16, appUiColorsOf(this).textPrimary,
                   Qt::AlignLeft | Qt::AlignVCenter});
}

ConsentCheckboxRow::ConsentCheckboxRow(bool value, QString label, QWidget *parent)
    : KitControl(parent)
    , m_value(value)
    , m_label(std::move(label))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {
constexpr int kConsentBox = 40; // the standard check box with its touch padding
}

QRectF ConsentCheckboxRow::labelRect() const
{
    return {kConsentBox + 4.0, 8, width() - kConsentBox - 4.0, height() - 16.0};
}

int ConsentCheckboxRow::heightForWidth(int width) const
{
    const auto text =
        measureText({m_label, brandTextStylesOf(this).brandRegular16, {}}, width - kConsentBox - 4);
    return std::max(kConsentBox, int(text.height()) + 16);
}

void ConsentCheckboxRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    if (states().hovered || states().pressed) {
        QPainterPath ripple;
        ripple.addRoundedRect(QRectF(rect()), 8, 8);
        QColor hover = c.textPrimary;
        hover.setAlphaF(0.06f);
        p.fillPath(ripple, hover);
    }
    // The label wraps under itself, never under the box.
    const QRectF box(11, (kConsentBox - 18) / 2.0 + std::max(0.0, (height() - kConsentBox) / 2.0),
                     18, 18);
    if (m_value) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.accentViolet);
        p.drawRoundedRect(box, 2, 2);
        QPen mark(c.white, 2);
        mark.setCapStyle(Qt::RoundCap);
        p.setPen(mark);
        p.drawPolyline(QPolygonF{box.topLeft() + QPointF(4, 9), box.topLeft() + QPointF(7.5, 12.5),
                                 box.topLeft() + QPointF(14, 5.5)});
    } else {
        p.setPen(QPen(c.textSecondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    paintText(p, labelRect(),
              {m_label, brandTextStylesOf(this).brandRegular16, c.textPrimary,
               Qt::AlignLeft | Qt::AlignVCenter});
}

} // namespace kelvara::ui
