/*
 * Puts a label over a clickable box that holds a widget supplied by the caller. The inner Box
 * combines its own selected flag with the control's hover state to decide whether to paint a
 * background, and the outer widget forwards setSelected and filled to it.
 */
#include "features/meetings/ui/labeled_picker_box.h"

#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QVBoxLayout>

namespace kelvara::meetings {

class LabeledPickerBox::Box final : public ui::KitControl {
public:
    Box(QWidget *content, QWidget *parent)
        : KitControl(parent)
    {
        // The layout reparents content to the box, which then owns it; content must not be null.
        auto *inside = new QVBoxLayout(this);
        inside->setContentsMargins(16, 12, 16, 12);
        inside->addWidget(content);
        // Also covers the content's children, so a tap anywhere inside goes to the box and not to
        // the picker's widgets.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    [[nodiscard]] bool filled() const { return m_selected || states().hovered; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // With nothing drawn, whatever lies behind the box shows through.
        if (!filled())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::appColorsOf(this).fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    bool m_selected = false;
};

LabeledPickerBox::LabeledPickerBox(const QString &label, QWidget *content,
                                   std::function<void()> action, QWidget *parent)
    : QWidget(parent)
    , m_box(new Box(content, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ui::KitLabel(
        label, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appColorsOf(w).textSecondary; }, this));
    column->addWidget(m_box);
    m_box->setOnTap(std::move(action));
}

void LabeledPickerBox::setSelected(bool selected)
{
    m_box->setSelected(selected);
}

bool LabeledPickerBox::filled() const
{
    return m_box->filled();
}

} // namespace kelvara::meetings
