/*
 * Shows one of two forms of the zoom buttons, a lone magnifier or a bar with the level, and
 * cross-fades when the zoomed flag changes. showControls() takes in the state: it rewires the
 * taps, sets text and visibility, then starts or skips the fade. Each tick of m_switch goes
 * through switchForms(), which sets opacity and visibility and calls place(). That fits the panel
 * to the forms shown while its bottom right corner stays at the last anchorAt() point.
 */
#include "features/meeting_screen/ui/stage/zoom_controls_panel.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kIcon = 20;
constexpr int kPadding = 8;

// A form of the controls: its items on a dark pill, readable over any video.
class Pill final : public QWidget {
public:
    explicit Pill(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const qreal radius = height() / 2.0;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        QColor fill = ui::appUiColorsOf(this).fixedDark;
        fill.setAlphaF(0.6F);
        painter.fillPath(shape, fill);
    }
};

ui::SvgIconButton *iconButton(const QString &asset, const QString &name, QWidget *parent)
{
    auto *button = new ui::SvgIconButton(asset, kIcon, {}, parent);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; });
    return button;
}

QGraphicsOpacityEffect *opacityOf(QWidget *widget)
{
    // Each form needs an effect of its own: Qt moves an effect set on a second widget away from
    // the first. The widget owns it.
    auto *effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

ZoomControlsPanel::ZoomControlsPanel(QWidget *parent)
    : QWidget(parent)
    , m_single(new Pill(this))
    , m_bar(new Pill(this))
    , m_switch(new QVariantAnimation(this))
{
    setObjectName(u"tileZoomControls"_s);
    m_magnifier = iconButton(u"assets/new_icons/size20/ic_magnifyingglass_plus.svg"_s,
                             u"tileZoomIn"_s, m_single);
    m_magnifier->move(kPadding, kPadding);
    // 20 + 2 * 8 = 36 a side, which the pill's radius of 18 turns into a circle.
    m_single->setFixedSize(kIcon + 2 * kPadding, kIcon + 2 * kPadding);
    auto *hint = ui::HintTooltip::attach(m_magnifier, {});
    // The hint is attached empty and gets its text here, so that it follows a change of language.
    onLanguageChange(m_magnifier,
                     [this, hint] { hint->setMessage(textsOf<MeetingScreenTexts>(this).zoomIn); });

    m_reset = iconButton(u"assets/new_icons/size20/ic_magnifyingglass_minus.svg"_s,
                         u"tileZoomReset"_s, m_bar);
    m_level = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; }, m_bar);
    m_level->setObjectName(u"tileZoomLevel"_s);
    m_level->setAlignment(Qt::AlignCenter);
    m_level->setMaxLines(1);
    // Wide enough for "300 %", so the bar keeps its width while the level changes.
    m_level->setFixedWidth(44);
    m_minus = iconButton(u"assets/new_icons/size20/ic_minus.svg"_s, u"tileZoomOut"_s, m_bar);
    m_plus = iconButton(u"assets/new_icons/size20/ic_plus.svg"_s, u"tileZoomInFurther"_s, m_bar);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    bar->setSpacing(kPadding);
    for (QWidget *item : std::initializer_list<QWidget *>{m_reset, m_level, m_minus, m_plus})
        bar->addWidget(item, 0, Qt::AlignVCenter);
    // Taken once, after all items are in the layout; the fixed width of the level lets it hold for
    // later texts.
    m_bar->setFixedSize(m_bar->sizeHint());

    m_singleOpacity = opacityOf(m_single);
    m_barOpacity = opacityOf(m_bar);
    m_switch->setDuration(kSwitchMs);
    m_switch->setStartValue(0.0);
    m_switch->setEndValue(1.0);
    connect(m_switch, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &progress) { switchForms(progress.toReal()); });
    connect(m_switch, &QVariantAnimation::finished, this, [this] { switchForms(1); });
    // The default controls are hidden, so the panel starts out of sight. This call also settles
    // m_zoomed, so later calls compare against a known form.
    showControls({});
}

bool ZoomControlsPanel::isSwitching() const
{
    return m_switch->state() == QAbstractAnimation::Running;
}

void ZoomControlsPanel::showControls(ZoomControls controls)
{
    // The taps are replaced even when the form stays: an action that has become empty must still
    // reach its button.
    m_magnifier->setOnTap(std::move(controls.zoomIn));
    m_reset->setOnTap(std::move(controls.reset));
    m_minus->setOnTap(std::move(controls.zoomOut));
    m_plus->setOnTap(std::move(controls.zoomInFurther));
    m_level->setText(controls.zoomText);
    // Set before the fade is decided, as isHidden() below has to tell the visibility of this call.
    setVisible(!controls.hidden && controls.available);
    // A running fade goes on untouched. ZoomableVideoView comes here on each frame of its own
    // animation, which must not restart it.
    if (m_zoomed == controls.zoomed)
        return;
    const bool first = !m_zoomed;
    m_zoomed = controls.zoomed;
    if (first || isHidden()) {
        // A hidden panel has no fade to show, so the new form is put up at once. The stop comes
        // first, or a late tick would overwrite it.
        m_switch->stop();
        switchForms(1);
        return;
    }
    m_switch->start();
    switchForms(0); // both show from the start, not from the first tick
}

void ZoomControlsPanel::switchForms(qreal progress)
{
    const bool zoomed = m_zoomed.value_or(false);
    const bool done = progress >= 1;
    // The incoming form takes the progress and the outgoing one the rest: going to zoomed at 0.25,
    // the bar has opacity 0.25 and the magnifier 0.75.
    m_barOpacity->setOpacity(zoomed ? progress : 1 - progress);
    m_singleOpacity->setOpacity(zoomed ? 1 - progress : progress);
    // The outgoing form stays until progress reaches 1, then hides, so that it takes no clicks and
    // no longer counts for the size in place().
    m_bar->setVisible(zoomed || !done);
    m_single->setVisible(!zoomed || !done);
    place();
}

void ZoomControlsPanel::anchorAt(QPoint bottomRight)
{
    m_anchor = bottomRight;
    place();
}

void ZoomControlsPanel::place()
{
    // While both show, the panel holds the larger and centres them on each other.
    QSize size(0, 0);
    // isHidden() tells a form's own flag even while the panel is hidden, so the size is right
    // before the panel shows; isVisible() would be false for both then.
    for (const QWidget *form : {m_single, m_bar})
        if (!form->isHidden())
            size = size.expandedTo(form->size());
    setFixedSize(size);
    for (QWidget *form : {m_single, m_bar})
        form->move((size.width() - form->width()) / 2, (size.height() - form->height()) / 2);
    // With the magnifier alone, 36 by 36, and an anchor of (300, 180), the panel goes to (264,
    // 144).
    move(m_anchor - QPoint(size.width(), size.height()));
}

} // namespace kelvara::room
