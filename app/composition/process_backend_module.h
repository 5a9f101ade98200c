#pragma once

#include "base/state/failure_or_task.h"
#include "core/locator/service_locator.h"
#include "protocol/backend_module.h"

#include <qcorotask.h>

#include <QString>

#include <functional>

namespace kelvara::composition {

// The one backend module of the process, opened by the start once the first frame is painted
// (the backend's clients are made only after it): gRPC, protobuf and the wire are mapped
// from then on. A failed open is tried again at the next load. The program opens the module
// file; tests hand over the backend they link.
class ProcessBackendModule final {
public:
    using Open = std::function<QCoro::Task<FailureOr<const protocol::BackendModule *>>()>;

    explicit ProcessBackendModule(Open open)
        : m_open(std::move(open))
    {
    }

    QCoro::Task<FailureOr<Unit>> load();
    [[nodiscard]] bool isLoaded() const { return m_module != nullptr; }
    // What the backend's rows are made by; throws ServiceLocatorError before load() succeeded.
    [[nodiscard]] const protocol::BackendModule &module() const;

private:
    Open m_open;
    const protocol::BackendModule *m_module = nullptr;
};

// Opens libkelvara_protocol.so off the UI thread; the process keeps it open. A missing or
// broken module fails with the loader's reason.
QCoro::Task<FailureOr<const protocol::BackendModule *>> openBackendModule();

// Where the module is looked for: beside the media engine's, in the program's modules folder.
[[nodiscard]] QString backendModulePath();

// The loaded backend of the locator's process module.
[[nodiscard]] const protocol::BackendModule &backendOf(core::ServiceLocator &locator);

} // namespace kelvara::composition
