#pragma once

#include "composition/registrar.h"
#include "platform/paths/known_folders.h"

#include <qcoro/qcorotask.h>

namespace kelvara::composition {

// Makes every registration of the application in its fixed order; the stores and the
// database live in `folders`. The awaited rows are the only waits; a failing row stops the
// rest and its failure is handed back.
QCoro::Task<FailureOr<Unit>> registerServices(Registrar &registrar,
                                              const platform::KnownFolders &folders);

// registerServices on the process-wide locator and the platform's folders.
QCoro::Task<FailureOr<Unit>> configureServices();

} // namespace kelvara::composition
