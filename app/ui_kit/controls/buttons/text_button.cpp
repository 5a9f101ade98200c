#include "ui_kit/controls/buttons/text_button.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>

#include <cmath>

namespace kelvara::ui {
namespace {
// Room around the label for the focus ring; the button draws nothing else there.
constexpr int kPadX = 8;
constexpr int kPadY = 4;
} // namespace

AppTextButton::AppTextButton(QString label, QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppTextButton::setLabel(QString label)
{
    m_label = std::move(label);
    updateGeometry();
    update();
}

void AppTextButton::setBusyState(bool busy)
{
    setBusy(busy);
    if (busy && !m_spinner) {
        m_spinner = new LoadingSpinner(20, std::nullopt, 2.5, this);
        m_spinner->move((width() - 20) / 2, (height() - 20) / 2);
        m_spinner->show();
    } else if (!busy && m_spinner) {
        delete m_spinner;
        m_spinner = nullptr;
    }
    update();
}

QColor AppTextButton::labelColor() const
{
    const auto &c = appUiColorsOf(this);
    const InteractionStates s = states();
    if (!tappable() && !busy())
        return c.textDisabled;
    return (s.hovered || s.pressed) ? c.textPrimary : c.textSecondary;
}

QSize AppTextButton::sizeHint() const
{
    const TextStyle style = appTextStylesOf(this).regular16;
    const QSizeF text = measureText({m_label, style, {}}, 10000);
    return {int(std::ceil(text.width())) + 2 * kPadX, style.lineHeight + 2 * kPadY};
}

QPainterPath AppTextButton::focusRingShape() const
{
    return focusRingRect(QRectF(rect()), 8);
}

void AppTextButton::paintEvent(QPaintEvent *)
{
    if (busy())
        return;
    QPainter painter(this);
    paintText(painter, QRectF(rect()),
              {m_label, appTextStylesOf(this).regular16, labelColor(), Qt::AlignCenter, 1});
}

} // namespace kelvara::ui
