/*
 * Runs a local backend and its realtime server on a second thread and lets other threads use them
 * through blocking calls. The constructor posts the setup to an object living on that thread and
 * waits, so the addresses or an error are ready when it returns. Later work takes the same route
 * or locks the shared state's mutex on the caller's own thread. The destructor undoes the setup
 * over there before it ends the thread.
 */
#include "backend_thread.h"

#include "grpc/backend_state.h"
#include "grpc/default_grpc_services.h"
#include "realtime/realtime_server.h"
#include "realtime/realtime_tokens.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace kelvara::bench {

void useOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

BackendThread::BackendThread()
{
    m_thread.setObjectName(u"backend"_s);
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            backend::LocalBackend::Options options;
            options.tls = false;
            auto made = backend::LocalBackend::create(options);
            if (!made) {
                m_error = made.error();
                return;
            }
            m_backend = std::move(*made);
            m_state = backend::addDefaultGrpcServices(*m_backend).state;
            m_server = std::make_unique<backend::RealtimeServer>(m_backend->realtime(), m_state);
            auto started = m_backend->start();
            if (!started)
                m_error = started.error();
            else
                m_addresses = *started;
        },
        Qt::BlockingQueuedConnection);
}

BackendThread::~BackendThread()
{
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Goes before m_backend, whose realtime() it was built on. After a failed create()
            // both are null, hence the check before stop().
            m_server.reset();
            if (m_backend)
                m_backend->stop();
            m_backend.reset();
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// Needs a backend that create() made, as m_server is null otherwise. Called from the backend's own
// thread it would deadlock, waiting for the event loop it is blocking.
void BackendThread::onServerThread(const std::function<void(backend::RealtimeServer &)> &work)
{
    QMetaObject::invokeMethod(
        m_context, [&] { work(*m_server); }, Qt::BlockingQueuedConnection);
}

int BackendThread::chatOfRoom(const std::string &roomId)
{
    std::scoped_lock lock(m_state->mutex);
    return m_state->chatOfRoom(roomId).id;
}

std::string BackendThread::connectionToken(const std::string &user)
{
    // Held while the secret is read, since the realtime server shares this state.
    std::scoped_lock lock(m_state->mutex);
    return backend::signRealtimeToken(m_state->realtimeTokens.secret, user, {}, 1h);
}

std::string BackendThread::subscriptionToken(const std::string &user, const std::string &channel)
{
    std::scoped_lock lock(m_state->mutex);
    return backend::signRealtimeToken(m_state->realtimeTokens.secret, user, channel, 1h);
}

} // namespace kelvara::bench
