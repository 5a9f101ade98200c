#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"

namespace kelvara::composition {

// The page of the route "pdfPage" (models::DocumentPageArgs): a shipped document in the
// program's own viewer, its links through the URL launcher.
void installDocuments(core::ServiceLocator &locator, core::Router &router);

} // namespace kelvara::composition
