/*
 * Draws a half-transparent dark pill that holds either one magnifier or a bar of four items. State
 * arrives through showControls, which replaces the stored values, rewires the buttons, picks the
 * visible half and resizes the panel to it. Painting derives the pill from that size alone.
 */
#include "features/room/ui/zoom_controls_panel.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/hover_hint.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kIcon = 20;
constexpr int kPadding = 8;

// The tint is a function of the widget, so the colour is looked up from its theme and not fixed
// here.
ui::SvgIconButton *iconButton(const QString &asset, const QString &name, QWidget *parent)
{
    auto *button = new ui::SvgIconButton(asset, kIcon, {}, parent);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; });
    return button;
}

} // namespace

ZoomControlsPanel::ZoomControlsPanel(QWidget *parent)
    : QWidget(parent)
    , m_magnifier(iconButton(u"assets/new_icons/size20/ic_magnifyingglass_plus.svg"_s,
                             u"tileZoomIn"_s, this))
    , m_bar(new QWidget(this))
    , m_reset(iconButton(u"assets/new_icons/size20/ic_magnifyingglass_minus.svg"_s,
                         u"tileZoomReset"_s, m_bar))
    , m_level(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; }, m_bar))
    , m_minus(iconButton(u"assets/new_icons/size20/ic_minus.svg"_s, u"tileZoomOut"_s, m_bar))
    , m_plus(iconButton(u"assets/new_icons/size20/ic_plus.svg"_s, u"tileZoomInFurther"_s, m_bar))
{
    setObjectName(u"tileZoomControls"_s);
    m_level->setObjectName(u"tileZoomLevel"_s);
    m_level->setAlignment(Qt::AlignCenter);
    m_level->setMaxLines(1);
    // Wide enough for "300 %", so the bar keeps its width while the level changes.
    m_level->setFixedWidth(44);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    bar->setSpacing(kPadding);
    for (QWidget *item : {static_cast<QWidget *>(m_reset), static_cast<QWidget *>(m_level),
                          static_cast<QWidget *>(m_minus), static_cast<QWidget *>(m_plus)})
        bar->addWidget(item, 0, Qt::AlignVCenter);
    // The hint is attached empty and gets its words in the callback below.
    auto *hint = ui::HintTooltip::attach(m_magnifier, {});
    onLanguageChange(m_magnifier, [this, hint] {
        hint->setMessage(localized(this, u"Приблизить"_s, u"Zoom in"_s));
    });
    // Default controls have hidden set, so the panel stays invisible until a caller passes others.
    showControls({});
}

void ZoomControlsPanel::showControls(ZoomControls controls)
{
    m_controls = std::move(controls);
    // Either flag can hide the panel, but the buttons and the size are still brought up to date
    // below.
    const bool shown = !m_controls.hidden && m_controls.available;
    m_magnifier->setOnTap(m_controls.zoomIn);
    m_reset->setOnTap(m_controls.reset);
    m_minus->setOnTap(m_controls.zoomOut);
    m_plus->setOnTap(m_controls.zoomInFurther);
    m_level->setText(m_controls.zoomText);
    m_magnifier->setVisible(!m_controls.zoomed);
    m_bar->setVisible(m_controls.zoomed);
    // Zoomed, the bar's size hint sets the size; otherwise it is one icon with padding on both
    // sides, 20 + 2 * 8 = 36 square.
    const QSize size =
        m_controls.zoomed ? m_bar->sizeHint() : QSize(kIcon + 2 * kPadding, kIcon + 2 * kPadding);
    setFixedSize(size);
    // The panel itself has no layout, so the bar is fitted by hand, and only after the resize,
    // when rect() is the new one.
    m_bar->setGeometry(rect());
    m_magnifier->move(kPadding, kPadding);
    setVisible(shown);
    update();
}

void ZoomControlsPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half the height rounds the ends fully: at 36 by 36 the pill is a circle of radius 18.
    const qreal radius = height() / 2.0;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    QColor fill = ui::appUiColorsOf(this).fixedDark;
    fill.setAlphaF(0.6F);
    painter.fillPath(shape, fill);
}

} // namespace kelvara::room
