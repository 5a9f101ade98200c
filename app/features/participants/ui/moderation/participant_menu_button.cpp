/*
 * Paints the disc, icon and caption itself and derives its size from the same constants. The
 * constructor and later changes both go through setLook(), which replaces the whole appearance and
 * the tap handler together. sizeHint() and paintEvent() have to describe the caption in the same
 * way, or the reserved height would not fit what is drawn.
 */
#include "features/participants/ui/moderation/participant_menu_button.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>

#include <cmath>

namespace kelvara::room {
namespace {

constexpr int kDisc = 48;
constexpr int kIcon = 24;
constexpr int kGap = 8;
constexpr int kWidth = 96; // room for a two-word caption

} // namespace

ParticipantMenuButton::ParticipantMenuButton(QString iconAsset, QString label, QColor iconColour,
                                             QColor backgroundColour, std::function<void()> onTap,
                                             QWidget *parent)
    : KitControl(parent)
{
    setLook(std::move(iconAsset), std::move(label), iconColour, backgroundColour, std::move(onTap));
}

void ParticipantMenuButton::setLook(QString iconAsset, QString label, QColor iconColour,
                                    QColor backgroundColour, std::function<void()> onTap)
{
    m_icon = std::move(iconAsset);
    m_label = std::move(label);
    m_iconColour = iconColour;
    m_background = backgroundColour;
    setOnTap(std::move(onTap));
    setAccessibleName(m_label);
    // Another caption can need another height, so the layout has to ask sizeHint() again; update()
    // alone would only repaint at the old size.
    updateGeometry();
    update();
}

QSize ParticipantMenuButton::sizeHint() const
{
    const auto &style = ui::appTextStylesOf(this).regular12;
    // The colour stays empty since it does not affect the measurement; the style, alignment and
    // last value match those in paintEvent().
    const QSizeF caption =
        ui::measureText({m_label, style, {}, Qt::AlignHCenter | Qt::AlignTop, 2}, kWidth);
    // Rounded up so that the last line is not cut: a caption 29.3 px high gives 48 + 8 + 30 = 86.
    return {kWidth, kDisc + kGap + int(std::ceil(caption.height()))};
}

void ParticipantMenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &colours = ui::appUiColorsOf(this);
    const bool enabled = tappable();
    // Centred across the actual width, at the top: in a 96 px wide button the disc starts at (96 -
    // 48) / 2 = 24, and the icon 12 px further in.
    const QRectF disc((width() - kDisc) / 2.0, 0, kDisc, kDisc);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? m_background : colours.disabledFill);
    p.drawEllipse(disc);
    const QRectF icon(disc.center().x() - kIcon / 2.0, disc.center().y() - kIcon / 2.0, kIcon,
                      kIcon);
    ui::paintSvg(p, m_icon, icon, enabled ? m_iconColour : colours.iconDisabled);
    const ui::TextBlock caption{m_label, ui::appTextStylesOf(this).regular12,
                                enabled ? colours.textPrimary : colours.textDisabled,
                                Qt::AlignHCenter | Qt::AlignTop, 2};
    ui::paintText(p, QRectF(0, kDisc + kGap, width(), height() - kDisc - kGap), caption);
}

} // namespace kelvara::room
