#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"

class QWidget;

namespace kelvara::composition {

// The join-by-number-or-link dialog over context's window. A room found opens the pre-join
// screen, one only for marketplace users waits for the sign-in.
void openJoinByLink(QWidget *context, core::ServiceLocator &locator, core::Router &router);

// The meetings branch until its home page is built: the create actions given, the field that
// opens a pasted link and the note that the rest is not built yet.
QWidget *makeMeetingsJoinEntry(core::ServiceLocator &locator, core::Router &router,
                               QWidget *createActions);

} // namespace kelvara::composition
