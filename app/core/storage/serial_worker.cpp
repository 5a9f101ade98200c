#include "core/storage/serial_worker.h"

#include <QMetaObject>

namespace kelvara::core {

SerialWorker::SerialWorker(const QString &name)
    : m_thread(std::make_unique<QThread>())
    , m_context(std::make_unique<QObject>())
{
    m_thread->setObjectName(name);
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

SerialWorker::~SerialWorker()
{
    if (!m_thread->isRunning())
        return;
    // Queued after every job submitted so far, so none is dropped.
    QThread *thread = m_thread.get();
    post([thread] { thread->quit(); });
    m_thread->wait();
}

void SerialWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(job), Qt::QueuedConnection);
}

} // namespace kelvara::core
