#include "features/meeting_session/ui/prejoin/permission_prompt.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "ui_kit/dialogs/permission_dialog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString messageOf(const QObject *context, PermissionAsked asked)
{
    const auto &texts = textsOf<MeetingSessionTexts>(context);
    return asked == PermissionAsked::camera ? texts.cameraPermissionExplanation
                                            : texts.microphonePermissionExplanation;
}

// Dims the window behind the dialog and follows the window's size.
class PromptBarrier final : public QWidget {
public:
    explicit PromptBarrier(QWidget *window)
        : QWidget(window)
    {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    void place(QWidget *dialog)
    {
        m_dialog = dialog;
        layoutDialog();
    }
    void closePrompt()
    {
        hide();
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_dialog && !m_dialog->geometry().contains(event->position().toPoint()))
            closePrompt();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            layoutDialog();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void layoutDialog()
    {
        if (!m_dialog)
            return;
        const QSize size = m_dialog->sizeHint();
        m_dialog->setGeometry(
            QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()));
    }

    QPointer<QWidget> m_dialog;
};

} // namespace

void showPermissionPrompt(QWidget *context, PermissionAsked asked,
                          std::function<void(std::function<void()> done)> openSettings)
{
    auto *barrier = new PromptBarrier(context->window());
    barrier->setObjectName(asked == PermissionAsked::camera ? u"cameraPermissionPrompt"_s
                                                            : u"microphonePermissionPrompt"_s);
    const QPointer<PromptBarrier> shown(barrier);
    auto *dialog = new ui::PermissionSettingsDialog(
        messageOf(context, asked),
        asked == PermissionAsked::camera ? u"assets/new_icons/size24/ic_video.svg"_s
                                         : u"assets/new_icons/size24/ic_mic.svg"_s,
        std::move(openSettings),
        [shown] {
            if (shown)
                shown->closePrompt();
        },
        barrier);
    barrier->place(dialog);
    barrier->show();
    barrier->raise();
}

} // namespace kelvara::room
