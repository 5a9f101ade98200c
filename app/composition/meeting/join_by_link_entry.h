#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"

#include <vector>

class QWidget;

namespace kelvara::composition {

// The meetings branch until its home page is built: the join-by-number-or-link entry above the
// note that the rest is not built yet. The entry opens the link dialog over the window; a room
// found opens the pre-join screen, one only for marketplace users waits for the sign-in.
// The entries given (quick meeting, create meeting) stand before the join entry.
QWidget *makeMeetingsJoinEntry(core::ServiceLocator &locator, core::Router &router,
                               const std::vector<QWidget *> &entries = {});

} // namespace kelvara::composition
