#include "core/window/window_layout_keeper.h"

#include "base/state/detach.h"
#include "core/window/main_window_setup.h"

#include <QCloseEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::core {

WindowLayoutKeeper::WindowLayoutKeeper(QWidget &window, std::shared_ptr<WindowLayoutStore> store)
    : QObject(&window)
    , m_window(&window)
    , m_store(std::move(store))
{
    window.installEventFilter(this);
}

bool WindowLayoutKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_saved)
        return QObject::eventFilter(watched, event);
    event->ignore();
    if (!m_saving) {
        m_saving = true;
        detach(saveThenClose(), u"WindowLayoutKeeper: saving the layout before closing"_s);
    }
    return true;
}

QCoro::Task<> WindowLayoutKeeper::saveThenClose()
{
    QPointer<WindowLayoutKeeper> self(this);
    const WindowGeometry geometry = currentWindowGeometry(*m_window);
    auto saving = m_store->save(geometry);
    co_await std::move(saving);
    if (!self || !m_window)
        co_return;
    m_saved = true;
    Q_EMIT layoutSaved();
    // From the event loop: a save that completes at once does so inside the close it held,
    // where a second close would be taken for that one and do nothing.
    QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
}

} // namespace kelvara::core
