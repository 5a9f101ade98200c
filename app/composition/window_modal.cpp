#include "composition/window_modal.h"

#include "ui_kit/dialogs/modal_frame.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kelvara::composition {

WindowModal::WindowModal(QWidget *window, QWidget *body, const QString &title)
    : QWidget(window)
{
    ui::AppModal::Options options;
    options.size = ui::ModalSize::small;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = title;
    auto *modal = new ui::AppModal(
        options, body, [this] { closeModal(); }, this);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(modal);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
    raise();
}

void WindowModal::closeModal()
{
    hide();
    deleteLater();
}

bool WindowModal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::composition
