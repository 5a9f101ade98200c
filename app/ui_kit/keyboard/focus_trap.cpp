#include "ui_kit/keyboard/focus_trap.h"

#include "ui_kit/keyboard/reading_order.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kelvara::ui {
namespace {

// The child of window that holds widget.
const QWidget *layerRoot(const QWidget *widget, const QWidget *window)
{
    while (widget && widget->parentWidget() != window)
        widget = widget->parentWidget();
    return widget;
}

// Widgets that use Tab themselves.
bool keepsTab(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->tabChangesFocus();
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->tabChangesFocus();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view->tabKeyNavigation();
    return false;
}

class KeyboardNavigation final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target || target->window()->windowType() == Qt::Popup)
            return false;
        QWidget *window = target->window();
        QWidget *focused = QApplication::focusWidget();
        FocusTrap *trap = FocusTrap::topmostIn(window);
        // Only the first delivery: to the focus widget, to the window when none has it, or
        // straight to the topmost layer.
        const bool first = focused ? target == focused : target->isWindow();
        const bool toLayer =
            trap && (trap->layer() == target || trap->layer()->isAncestorOf(target));
        if (!first && !toLayer)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!plain || keepsTab(focused))
                return false;
            moveFocusInReadingOrder(trap ? trap->layer() : window,
                                    key->key() == Qt::Key_Tab &&
                                        !(key->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Escape:
            if (!trap)
                return false;
            trap->escape();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!trap || !trap->arrowKeys() || !plain)
                return false;
            moveFocusInReadingOrder(trap->layer(), key->key() == Qt::Key_Down);
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void installKeyboardNavigation()
{
    static QPointer<KeyboardNavigation> installed;
    if (installed || !qApp)
        return;
    installed = new KeyboardNavigation(qApp);
    qApp->installEventFilter(installed);
}

FocusTrap::FocusTrap(QWidget *layer, Options options)
    : QObject(layer)
    , m_options(std::move(options))
    , m_before(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("focusTrap"));
    layer->installEventFilter(this);
}

FocusTrap *FocusTrap::install(QWidget *layer, Options options)
{
    installKeyboardNavigation();
    return new FocusTrap(layer, std::move(options));
}

FocusTrap *FocusTrap::topmostIn(const QWidget *window)
{
    if (!window)
        return nullptr;
    FocusTrap *top = nullptr;
    qsizetype topIndex = -1;
    const QObjectList &layers = window->children();
    for (FocusTrap *trap : window->findChildren<FocusTrap *>()) {
        QWidget *layer = trap->layer();
        if (!layer || !layer->isVisible() || layer->window() != window || trap->m_released)
            continue;
        // Raised last is on top.
        const qsizetype index = layers.indexOf(const_cast<QWidget *>(layerRoot(layer, window)));
        if (index >= topIndex) {
            top = trap;
            topIndex = index;
        }
    }
    return top;
}

QWidget *FocusTrap::layer() const
{
    return static_cast<QWidget *>(parent());
}

void FocusTrap::enter(QWidget *target)
{
    m_released = false;
    if (target && target->isVisible()) {
        focusAndReveal(target, Qt::PopupFocusReason);
        return;
    }
    if (moveFocusInReadingOrder(layer(), true))
        return;
    if (layer()->focusPolicy() != Qt::NoFocus)
        layer()->setFocus(Qt::PopupFocusReason);
}

void FocusTrap::release()
{
    if (m_released)
        return;
    m_released = true;
    QWidget *focused = QApplication::focusWidget();
    if (focused && !layer()->isAncestorOf(focused) && focused != layer())
        return;
    if (m_before && m_before->isVisible() && m_before->isEnabled())
        m_before->setFocus(Qt::PopupFocusReason);
    else if (focused)
        focused->clearFocus();
}

void FocusTrap::escape()
{
    if (m_options.onEscape)
        m_options.onEscape();
}

bool FocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    // A layer that goes without a word still hands the focus back.
    if (watched == layer() && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        release();
    return false;
}

} // namespace kelvara::ui
