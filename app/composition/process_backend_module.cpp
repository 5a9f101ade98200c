#include "composition/process_backend_module.h"

#include "platform/media/media_engine_loader.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

using ModuleEntry = const protocol::BackendModule *(*)();

struct Opened {
    const protocol::BackendModule *module = nullptr;
    QString error;
};

Opened openOnce()
{
    // Never unloaded: the objects it made live until the end of the run, and gRPC's threads
    // with them.
    static auto *library = new QLibrary(backendModulePath());
    static const protocol::BackendModule *module = nullptr;
    if (module)
        return {module, {}};
    if (!library->load())
        return {nullptr, library->errorString()};
    const auto entry = reinterpret_cast<ModuleEntry>(library->resolve("kelvaraBackendModule"));
    if (!entry)
        return {nullptr, library->errorString()};
    module = entry();
    return {module, module ? QString() : u"the module made no backend"_s};
}

} // namespace

QCoro::Task<FailureOr<Unit>> ProcessBackendModule::load()
{
    if (m_module)
        co_return Unit{};
    auto opening = m_open();
    const FailureOr<const protocol::BackendModule *> opened = co_await opening;
    if (!opened)
        co_return failureOf(opened.error());
    m_module = *opened;
    co_return Unit{};
}

const protocol::BackendModule &ProcessBackendModule::module() const
{
    // A backend row made before the start loaded the module is a wiring fault; the row stays
    // unmade.
    if (!m_module)
        throw core::ServiceLocatorError("the backend's rows are made once its module is loaded");
    return *m_module;
}

QCoro::Task<FailureOr<const protocol::BackendModule *>> openBackendModule()
{
    // Opening maps gRPC, protobuf and their libraries: off the UI thread, one opening at a time.
    static QMutex opening;
    auto running = QtConcurrent::run([] {
        QMutexLocker locked(&opening);
        return openOnce();
    });
    const Opened opened = co_await running;
    FailureOr<const protocol::BackendModule *> result = opened.module;
    if (!opened.module)
        result = failureOf(UnexpectedFailure{u"The backend module could not be loaded from "_s +
                                             backendModulePath() + u": "_s + opened.error});
    co_return result;
}

QString backendModulePath()
{
    return QFileInfo(platform::media::mediaEngineModulePath()).absolutePath() +
           u"/libkelvara_protocol.so"_s;
}

const protocol::BackendModule &backendOf(core::ServiceLocator &locator)
{
    return locator.locate<ProcessBackendModule>()->module();
}

} // namespace kelvara::composition
