#pragma once

#include "core/composition/registrar.h"

#include <qcoro/qcorotask.h>

namespace kelvara::composition {

// Makes every registration of the application in its fixed order. The awaited rows are the
// only waits; a failing row stops the rest and its failure is handed back.
QCoro::Task<FailureOr<Unit>> registerServices(Registrar &registrar);

// registerServices on the process-wide locator.
QCoro::Task<FailureOr<Unit>> configureServices();

} // namespace kelvara::composition
