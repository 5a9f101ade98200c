#include "composition/exit_confirmation.h"

#include "ui_kit/dialogs/exit_question.h"

#include <QCloseEvent>
#include <QWidget>

namespace kelvara::composition {

ExitGuard::ExitGuard(QWidget &window, std::function<bool()> asks)
    : QObject(&window)
    , m_window(&window)
    , m_asks(std::move(asks))
{
    window.installEventFilter(this);
}

void ExitGuard::confirmExitApp()
{
    if (m_asking || !m_window)
        return;
    m_asking = true;
    new ui::ExitQuestion(m_window, [this](bool quit) {
        m_asking = false;
        if (!quit || !m_window)
            return;
        m_confirmed = true;
        m_window->close();
    });
}

bool ExitGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_confirmed)
        return QObject::eventFilter(watched, event);
    // A hidden window (the session ends, the process quits) closes without asking.
    if (!m_window->isVisible() || (m_asks && !m_asks()))
        return QObject::eventFilter(watched, event);
    event->ignore();
    confirmExitApp();
    return true;
}

} // namespace kelvara::composition
