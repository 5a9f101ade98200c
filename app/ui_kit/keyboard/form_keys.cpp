#include "ui_kit/keyboard/form_keys.h"

#include "ui_kit/controls/buttons/kit_control.h"

#include <QKeyEvent>
#include <QPointer>

namespace kelvara::ui {
namespace {

class FocusOnShow final : public QObject {
public:
    explicit FocusOnShow(QWidget *target)
        : QObject(target)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window coming back from the task bar keeps the focus where the user left it.
        if (event->type() == QEvent::Show && !event->spontaneous())
            static_cast<QWidget *>(watched)->setFocus(Qt::OtherFocusReason);
        return false;
    }
};

class DefaultButton final : public QObject {
public:
    DefaultButton(QWidget *scope, KitControl *button)
        : QObject(scope)
        , m_button(button)
    {
        scope->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_button || !m_button->tappable() ||
            !m_button->isVisible())
            return false;
        m_button->click();
        return true;
    }

private:
    QPointer<KitControl> m_button;
};

} // namespace

void focusWhenShown(QWidget *target)
{
    new FocusOnShow(target);
}

void setDefaultButton(QWidget *scope, KitControl *button)
{
    new DefaultButton(scope, button);
}

} // namespace kelvara::ui
