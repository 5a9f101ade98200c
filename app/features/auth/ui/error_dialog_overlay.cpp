#include "features/auth/ui/error_dialog_overlay.h"

#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/keyboard/focus_trap.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
// Covers the host, follows its size and keeps the dialog in the middle.
class Veil final : public QWidget {
public:
    explicit Veil(QWidget *host)
        : QWidget(host)
    {
        setObjectName(u"errorDialogVeil"_s);
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    void place()
    {
        if (auto *dialog = findChild<ui::ErrorDialog *>()) {
            const QSize size = dialog->sizeHint().boundedTo(this->size());
            dialog->setGeometry(
                QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()));
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place();
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
    }
};
} // namespace

QWidget *showErrorDialogOver(QWidget *host, const QString &message)
{
    auto *veil = new Veil(host);
    QPointer<QWidget> guard(veil);
    const auto close = [guard] {
        if (!guard)
            return;
        guard->hide(); // hands the keyboard back first
        guard->deleteLater();
    };
    auto *dialog = new ui::ErrorDialog(message, std::nullopt, nullptr, close, veil);
    dialog->setObjectName(u"errorDialog"_s);
    veil->place();
    veil->show();
    veil->raise();
    ui::FocusTrap::install(veil, {close})->enter();
    return veil;
}

} // namespace kelvara::auth
