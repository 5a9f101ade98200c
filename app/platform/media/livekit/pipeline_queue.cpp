#include "platform/media/livekit/pipeline_queue.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace kelvara::platform::media {

namespace {

QThreadPool *pipelineQueue()
{
    // Owned by the application, so its destruction waits for teardowns still queued.
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return queue;
}

} // namespace

void enqueuePipelineWork(std::function<void()> work)
{
    pipelineQueue()->start(std::move(work));
}

} // namespace kelvara::platform::media
