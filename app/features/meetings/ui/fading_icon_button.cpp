/*
 * Ties a button's visibility to whether it has a tap action: setOnTap hands the action to the
 * inner button and, when an action appears or goes, fades the whole widget through its opacity
 * effect. The animation writes the effect on each step, so opacity() also reads values in the
 * middle of a fade.
 */
#include "features/meetings/ui/fading_icon_button.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/theme/kit_motion.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kelvara::meetings {

FadingIconButton::FadingIconButton(const QString &asset, int size, QWidget *parent)
    : QWidget(parent)
    , m_button(new ui::SvgIconButton(asset, size, {}, this))
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_fade(new QVariantAnimation(this))
{
    m_button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_button);
    m_effect->setOpacity(1);
    setGraphicsEffect(m_effect);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(ui::easeInOutCurve());
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_effect->setOpacity(value.toReal()); });
}

void FadingIconButton::setOnTap(std::function<void()> onTap)
{
    // Read before the move below, which leaves onTap unspecified.
    const bool shown = bool(onTap);
    m_button->setOnTap(std::move(onTap));
    // Swapping one action for another changes no visibility, so a running fade goes on
    // undisturbed.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // A fade still running would overwrite the opacity set directly below.
    m_fade->stop();
    const qreal to = shown ? 1 : 0;
    if (!ui::kitAnimationsOn()) {
        m_effect->setOpacity(to);
        return;
    }
    // Starting from the current opacity avoids a jump: turned back at 0.4, it runs from 0.4 to 1.
    m_fade->setStartValue(m_effect->opacity());
    m_fade->setEndValue(to);
    m_fade->start();
}

qreal FadingIconButton::opacity() const
{
    return m_effect->opacity();
}

} // namespace kelvara::meetings
