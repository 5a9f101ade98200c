#include "features/profile/ui/modal_barrier.h"

#include "ui_kit/keyboard/focus_trap.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kelvara::profile {

ModalBarrier *ModalBarrier::show(QWidget *context, QWidget *content,
                                 std::function<void()> onDismiss)
{
    return new ModalBarrier(context->window(), content, std::move(onDismiss));
}

ModalBarrier::ModalBarrier(QWidget *window, QWidget *content, std::function<void()> onDismiss)
    : QWidget(window)
    , m_content(content)
    , m_onDismiss(std::move(onDismiss))
{
    setObjectName(QStringLiteral("modalBarrier"));
    m_content->setParent(this);
    window->installEventFilter(this);
    setGeometry(window->rect());
    QWidget::show();
    raise();
    m_content->show();
    ui::FocusTrap::install(this, {[this] { cancel(); }})->enter();
}

void ModalBarrier::dismiss()
{
    hide();
    deleteLater();
}

void ModalBarrier::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, int(0.54 * 255)));
}

void ModalBarrier::resizeEvent(QResizeEvent *)
{
    const QSize size = m_content->sizeHint().boundedTo(this->size());
    m_content->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ModalBarrier::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_content->geometry().contains(event->position().toPoint()))
        cancel();
}

void ModalBarrier::cancel()
{
    if (!isVisible())
        return;
    auto onDismiss = std::move(m_onDismiss);
    dismiss();
    if (onDismiss)
        onDismiss();
}

bool ModalBarrier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

} // namespace kelvara::profile
