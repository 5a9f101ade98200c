#include "ui_kit/dialogs/dialog_veil.h"

#include "ui_kit/keyboard/focus_trap.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

DialogVeil::DialogVeil(QWidget *host, QWidget *content)
    : QWidget(host)
    , m_content(content)
{
    setObjectName(u"dialogVeil"_s);
    content->setParent(this);
    host->installEventFilter(this);
    setGeometry(host->rect());
}

DialogVeil *DialogVeil::show(QWidget *host, QWidget *content, std::function<void()> onEscape)
{
    auto *veil = new DialogVeil(host, content);
    veil->place();
    veil->QWidget::show();
    veil->raise();
    FocusTrap::install(veil, {std::move(onEscape)})->enter();
    return veil;
}

void DialogVeil::dismiss()
{
    hide(); // hands the keyboard back first
    deleteLater();
}

void DialogVeil::place()
{
    const QSize size = m_content->sizeHint().boundedTo(this->size());
    m_content->setGeometry(
        QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()));
}

bool DialogVeil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return false;
}

void DialogVeil::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
}

} // namespace kelvara::ui
